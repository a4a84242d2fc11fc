#pragma once

#include <QWidget>

// The chat log viewer: one empty text box. Nothing writes into it, and what the player types
// into it is kept nowhere.
class frmChatLog : public QWidget {
    Q_OBJECT
public:
    explicit frmChatLog(QWidget* parent = nullptr);
};
