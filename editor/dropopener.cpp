// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/dropopener.h"

#include "core/script/filedrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

DropOpener::DropOpener(QWidget* window)
    : QObject(window) {
    // A drop reaches the box under the mouse, or the window when no box there takes drops.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->acceptDrops())
            w->installEventFilter(this);
}

bool DropOpener::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = filedrop::localFile(drop->mimeData());
    if (path.isEmpty()) {
        if (!drop->mimeData()->hasUrls())
            return QObject::eventFilter(watched, event);
        drop->ignore();
        return true;
    }
    // A copy: the program the file came from keeps it.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Opened once the drop has ended, so that a question it asks does not hold up the program the
    // file came from.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, path] { emit fileDropped(path); }, Qt::QueuedConnection);
    return true;
}
