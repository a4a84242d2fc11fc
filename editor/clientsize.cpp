#include "editor/clientsize.h"

#include "common/twipslayout.h"

#include <QMainWindow>
#include <QScreen>

#include <algorithm>

ClientSize::ClientSize(QMainWindow* window, QWidget* client, TwipsLayout& layout)
    : window_(window)
    , client_(client)
    , layout_(layout) {}

void ClientSize::setLayoutTwips(int widthTwips, int heightTwips) {
    const QSize extra = (client_->size() - layout_.baseSize()).expandedTo(QSize(0, 0));
    layoutTwips_ = QSize(widthTwips, heightTwips);
    layout_.setBaseTwips(layoutTwips_);
    const QSize base = layout_.baseSize();
    client_->setMinimumSize(base);
    resizeClient((base + extra).boundedTo(roomOnScreen()).expandedTo(base));
}

void ClientSize::addBand(int heightTwips) {
    const QSize before = client_->size().expandedTo(layout_.baseSize());
    layoutTwips_.rheight() += heightTwips;
    layout_.setBaseTwips(layoutTwips_);
    const QSize base = layout_.baseSize();
    client_->setMinimumSize(base);
    const int band = layout_.pixels(heightTwips);
    const int height =
        std::max(base.height(), std::min(before.height() + band, roomOnScreen().height()));
    grownForBand_ = height - before.height();
    resizeClient(QSize(before.width(), height));
}

void ClientSize::removeBand(int heightTwips) {
    const QSize before = client_->size();
    layoutTwips_.rheight() -= heightTwips;
    layout_.setBaseTwips(layoutTwips_);
    const QSize base = layout_.baseSize();
    client_->setMinimumSize(base);
    resizeClient(QSize(before.width(), std::max(base.height(), before.height() - grownForBand_)));
    grownForBand_ = 0;
}

QSize ClientSize::roomOnScreen() const {
    const QScreen* screen = window_->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window's frame and title bar, once the window system has given it one, and the menu bar.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    return screen->availableGeometry().size() - frame - around();
}

QSize ClientSize::around() const {
    // The window is as much larger than its client area as the bars around it are high.
    return window_->minimumSizeHint() - client_->minimumSize();
}

void ClientSize::resizeClient(QSize size) {
    window_->resize(size + around());
    client_->resize(size);
}
