// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QWidget;

// Keeps the keys of a window's menu items for the items while a box of the window has the focus:
// the script box and the text boxes would take some of them for themselves, such as Ctrl+K, which
// deletes to the end of the line, and the undo and redo keys. A text box keeps the undo keys while
// it has something to undo, and the redo keys while it has something to redo, as in every program.
class WindowKeys : public QObject {
public:
    // items are the menu items whose keys the window keeps; undo and redo are among them.
    WindowKeys(QObject* parent, QList<QAction*> items, QAction* undo, QAction* redo);

    // Keeps the items' keys from this box.
    void watch(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* itemFor(const QKeyEvent& key) const;

    QList<QAction*> items_;
    QAction* undo_;
    QAction* redo_;
};
