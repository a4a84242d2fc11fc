// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/windowkeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

WindowKeys::WindowKeys(QObject* parent, QList<QAction*> items, QAction* undo, QAction* redo)
    : QObject(parent)
    , items_(std::move(items))
    , undo_(undo)
    , redo_(redo) {}

void WindowKeys::watch(QWidget* box) {
    box->installEventFilter(this);
}

QAction* WindowKeys::itemFor(const QKeyEvent& key) const {
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (QAction* item : items_) {
        if (item->shortcuts().contains(pressed))
            return item;
    }
    return nullptr;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    QAction* item = itemFor(*static_cast<QKeyEvent*>(event));
    if (!item)
        return false;

    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool boxKeeps =
        edit && !edit->isReadOnly() &&
        ((item == undo_ && edit->isUndoAvailable()) || (item == redo_ && edit->isRedoAvailable()));
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepted, the key comes to the box as a key press; ignored, it goes to the item.
        event->setAccepted(boxKeeps);
        return true;
    }
    // The box's own undo or redo, done here for every key of the item, Ctrl+Y included.
    if (!boxKeeps)
        return false;
    if (item == undo_)
        edit->undo();
    else
        edit->redo();
    return true;
}
