// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowicon.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

// Watches every object's events until a window is exposed. A widget window paints and flushes
// while it handles its expose event, so a timer started here fires after that first paint.
class FirstExposeWatcher : public QObject {
public:
    explicit FirstExposeWatcher(std::function<QIcon()> makeIcon)
        : QObject(qApp)
        , makeIcon_(std::move(makeIcon)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(makeIcon_());
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<QIcon()> makeIcon_;
};

} // namespace

void setWindowIconWhenShown(std::function<QIcon()> makeIcon) {
    new FirstExposeWatcher(std::move(makeIcon));
}
