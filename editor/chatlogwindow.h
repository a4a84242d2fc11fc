#pragma once

#include <QWidget>

// The chat log viewer: one empty text box. Nothing writes into it, and what the player types
// into it is kept nowhere.
class ChatLogWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChatLogWindow(QWidget* parent = nullptr);
};
