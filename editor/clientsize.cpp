// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/clientsize.h"

#include "kit/twipslayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>

ClientSize::ClientSize(QMainWindow* window, QScrollArea* scroll, QWidget* client,
                       TwipsLayout& layout)
    : window_(window)
    , scroll_(scroll)
    , client_(client)
    , layout_(layout) {}

QSize ClientSize::shown() const {
    // The client area, or as much of it as the window shows, without the scroll bars.
    return window_->size() - around() - bars_;
}

QSize ClientSize::extra() const {
    return (client_->size() - layout_.baseSize()).expandedTo(QSize(0, 0));
}

void ClientSize::setLayoutTwips(int widthTwips, int heightTwips) {
    const QSize extra = this->extra();
    layoutTwips_ = QSize(widthTwips, heightTwips);
    layout_.setBaseTwips(layoutTwips_);
    const QSize base = layout_.baseSize();
    setBase(base);
    resizeClient(base + extra);
}

void ClientSize::addBand(int heightTwips) {
    const QSize before = shown();
    const int baseBefore = layout_.baseSize().height();
    layoutTwips_.rheight() += heightTwips;
    layout_.setBaseTwips(layoutTwips_);
    const QSize base = layout_.baseSize();
    setBase(base);
    // The band is what the layout grew by, in pixels of the whole layout: the band's own twips
    // may round to a pixel less, which would leave the layout's last row out of view.
    const int band = base.height() - baseBefore;
    const int room = roomOnScreen().height();
    // Where the screen is too small for the layout, the window takes what it has, and scrolls.
    const int height = before.height() + band <= room
                           ? before.height() + band
                           : std::max(std::min(base.height(), room), before.height());
    grownForBand_ = height - before.height();
    const QPoint place = window_->pos();
    resizeClient(QSize(before.width(), height));
    movedForBand_.reset();
    if (window_->pos() != place)
        movedForBand_ = Move{place, window_->pos()};
}

void ClientSize::removeBand(int heightTwips) {
    const QSize before = shown();
    layoutTwips_.rheight() -= heightTwips;
    layout_.setBaseTwips(layoutTwips_);
    const QSize base = layout_.baseSize();
    setBase(base);
    resizeClient(QSize(before.width(), std::max(base.height(), before.height() - grownForBand_)));
    grownForBand_ = 0;
    if (movedForBand_ && window_->pos() == movedForBand_->to)
        window_->move(movedForBand_->from);
    movedForBand_.reset();
}

void ClientSize::refit() {
    const QSize extra = this->extra();
    const QPoint centre = window_->frameGeometry().center();
    layout_.fitCaptions();
    const QSize base = layout_.baseSize();
    setBase(base);
    resizeClient(base + extra);
    // The window grows around its centre, as far as the screen's free area allows.
    if (const QScreen* screen = window_->screen(); screen && window_->isVisible()) {
        const QRect free = screen->availableGeometry();
        const QSize frame = window_->frameGeometry().size();
        const QPoint corner = centre - QPoint(frame.width() / 2, frame.height() / 2);
        window_->move(
            std::max(free.left(), std::min(corner.x(), free.right() + 1 - frame.width())),
            std::max(free.top(), std::min(corner.y(), free.bottom() + 1 - frame.height())));
    }
}

void ClientSize::fitScreen(QSize reserved) {
    // The window's smallest size counts what was shown or hidden beside the client area.
    if (QLayout* layout = window_->layout()) {
        layout->invalidate();
        layout->activate();
    }
    reserved_ = reserved;
    setBase(layout_.baseSize());
    reserved_ = QSize(0, 0);
}

void ClientSize::shareHeight(bool shared) {
    heightShared_ = shared;
}

void ClientSize::setBase(QSize base) {
    client_->setMinimumSize(base);
    QSize least = base.boundedTo(roomOnScreen());
    if (heightShared_)
        least.setHeight(std::min({least.height(), base.height() / 3, roomOnScreen().height() / 2}));
    scroll_->setMinimumSize(least);
    // The window's smallest size follows now, not once its layout gets to it: a window resized
    // before would keep the smallest size it had.
    if (QLayout* layout = window_->layout())
        layout->activate();
}

QSize ClientSize::frame() const {
    // The widget learns its frame later than its window does: the larger of the two counts.
    QSize frame = window_->frameGeometry().size() - window_->size();
    if (const QWindow* handle = window_->windowHandle()) {
        const QMargins margins = handle->frameMargins();
        frame = frame.expandedTo(
            QSize(margins.left() + margins.right(), margins.top() + margins.bottom()));
    }
    return frame;
}

QSize ClientSize::roomOnScreen() const {
    const QScreen* screen = window_->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window's frame and title bar, once the window system has given it one, and the menu bar.
    return screen->availableGeometry().size() - frame() - around() - reserved_;
}

QSize ClientSize::around() const {
    // The window is as much larger than its client area as the bars around it are high.
    return window_->minimumSizeHint() - scroll_->minimumSize();
}

void ClientSize::resizeClient(QSize size) {
    const QSize room = roomOnScreen();
    const QSize shown = size.boundedTo(room);
    // A client area cut short in one direction has a scroll bar across the other, which takes
    // room of its own.
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const QSize base = layout_.baseSize();
    bars_ = QSize(shown.height() < base.height() ? std::min(bar, room.width() - shown.width()) : 0,
                  shown.width() < base.width() ? std::min(bar, room.height() - shown.height()) : 0);
    window_->resize(shown + bars_ + around());
    client_->resize(shown.expandedTo(base));
    // The scroll bars and their ranges follow the new sizes now: the area weighed them while the
    // client area grew before the window did.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroll_, &request);
    keepOnScreen();
}

void ClientSize::keepOnScreen() {
    const QScreen* screen = window_->screen();
    if (!screen || !window_->isVisible())
        return;
    // A window taller or wider than the free area with its frame gives back what lies beyond,
    // down to its smallest size, which the scroll area keeps within the screen; a window past
    // the screen's edge moves back onto it.
    const QRect free = screen->availableGeometry();
    const QSize fits = free.size() - frame();
    // The bars around the client area may have grown since its least shown size was set, as the
    // status bar does once a new font reaches it: that size is measured again against them.
    const QSize least = window_->minimumSize();
    if (least.width() > fits.width() || least.height() > fits.height())
        setBase(layout_.baseSize());
    if (window_->width() > fits.width() || window_->height() > fits.height())
        window_->resize(window_->size().boundedTo(fits).expandedTo(window_->minimumSize()));
    const QRect frame = window_->frameGeometry();
    const QPoint inside(
        std::max(free.left(), std::min(frame.left(), free.right() + 1 - frame.width())),
        std::max(free.top(), std::min(frame.top(), free.bottom() + 1 - frame.height())));
    if (inside != frame.topLeft())
        window_->move(inside);
}
