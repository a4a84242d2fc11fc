#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Opens a file dragged onto a window: a drag of one local file over the window or any of its
// boxes that take drops is accepted as a copy, and the file opens once the drop has ended. Other
// files and web addresses are refused everywhere; dragged text goes on to the box under it.
class DropOpener : public QObject {
public:
    DropOpener(QWidget* window, std::function<void(const QString&)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};
