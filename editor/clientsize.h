// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

class QMainWindow;
class QScrollArea;
class QWidget;
class TwipsLayout;

// The size of the main window's client area, the part below the menu bar that holds the layout.
// The client area is never smaller than the layout at its scale; what the window has beyond that
// goes to the layout's stretching control. Whatever stands around the client area (the menu bar,
// and any bar below it) adds its own height to the window.
//
// The client area stands in a scroll area: where the screen's free area is smaller than the
// layout, the window stays on the screen, its bars in view, and the client area scrolls.
class ClientSize {
public:
    ClientSize(QMainWindow* window, QScrollArea* scroll, QWidget* client, TwipsLayout& layout);

    // Sets the size the layout is drawn for, in twips, and makes the client area as large, with
    // the extra size it already had, as far as the screen's free area allows.
    void setLayoutTwips(int widthTwips, int heightTwips);

    // Makes the layout taller by a band along its bottom, in twips, growing the window by the
    // band's height where the screen has room, and otherwise taking the height from the extra
    // size; or takes the band away again, giving back what it took.
    void addBand(int heightTwips);
    void removeBand(int heightTwips);

    // Fits the captions again, for fonts or a style that changed since, and sizes the window for
    // the layout at its new scale, with the extra size it had.
    void refit();

    // Takes in a change of what stands beside or below the client area, a pane shown or hidden:
    // the client area keeps to the room the screen's free area leaves it, less the room reserved
    // for what is about to show.
    void fitScreen(QSize reserved = QSize(0, 0));
    // While a pane stands below the client area, the two share the height: the client area may
    // give up all but a third of the layout's height to it, and scrolls.
    void shareHeight(bool shared);

    // Keeps the window within the screen's free area, its frame included; called after every
    // change of the window's smallest size too, as a bar whose height settles late can grow the
    // window to a smallest size that was larger for a moment.
    void keepOnScreen();

    // The room the window gives the client area's scroll bars, where the screen shows less than
    // the layout: a scroll bar's width beside it, its height below it.
    QSize scrollBarRoom() const { return bars_; }

private:
    // The part of the client area the window shows.
    QSize shown() const;
    // The client area's size beyond the layout's, none where it is smaller.
    QSize extra() const;
    // Makes the layout this size in pixels the client area's smallest, and the smallest part of
    // it the window shows as far as the screen has room for it.
    void setBase(QSize base);
    // The largest client area the screen's free area leaves room for.
    QSize roomOnScreen() const;
    // What the window's frame and title bar add to its size.
    QSize frame() const;
    QSize around() const;
    // Makes the window show this much of the client area, within the screen's free area.
    void resizeClient(QSize size);

    QMainWindow* window_;
    QScrollArea* scroll_;
    QWidget* client_;
    TwipsLayout& layout_;
    QSize layoutTwips_;
    // How much the client area grew for the band.
    int grownForBand_ = 0;
    // Where the window stood before it moved up to show the band on the screen, and where it moved
    // to: taking the band away moves it back, unless the player has moved it since.
    struct Move {
        QPoint from;
        QPoint to;
    };
    std::optional<Move> movedForBand_;
    // The room the window gives the scroll bars of a client area larger than the screen allows.
    QSize bars_;
    bool heightShared_ = false;
    // Room kept for something about to show beside or below the client area.
    QSize reserved_{0, 0};
};
