// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Opens a file dragged onto a window: a drag of one local file over the window or any of its
// boxes that take drops is accepted as a copy, and the file opens once the drop has ended. Other
// files and web addresses are refused everywhere; dragged text goes on to the box under it.
class DropOpener : public QObject {
    Q_OBJECT
public:
    explicit DropOpener(QWidget* window);

signals:
    // A file was dropped, and the drop has ended: the window opens it.
    void fileDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
