// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// Edit > Cut, Copy and Past over the text box that has the focus in a window: the script box or
// any one-line box. Each item can be chosen while it can act: Cut with a selection in a box that
// can be edited, Copy with a selection, Past in a box that can be edited while the clipboard holds
// text. In the script box a cut or a paste is one edit, which one undo takes back, even with typing
// right after it.
class EditCommands : public QObject {
    Q_OBJECT
public:
    // The items are enabled and disabled here; the window connects them to what they do.
    EditCommands(QWidget* window, QAction* cut, QAction* copy, QAction* paste);

    void cut();
    void copy();
    void paste();

private:
    // The text box of the window that has the focus, if one has it.
    QWidget* box() const;
    void follow(QWidget* focused);
    void update();

    QWidget* window_;
    QAction* cut_;
    QAction* copy_;
    QAction* paste_;
    // The box whose selection the items follow.
    QPointer<QWidget> followed_;
};
