#pragma once

#include <QSize>

class QMainWindow;
class QWidget;
class TwipsLayout;

// The size of the main window's client area, the part below the menu bar that holds the layout.
// The client area is never smaller than the layout at its scale; what the window has beyond that
// goes to the layout's stretching control. Whatever stands around the client area (the menu bar,
// and any bar below it) adds its own height to the window.
class ClientSize {
public:
    ClientSize(QMainWindow* window, QWidget* client, TwipsLayout& layout);

    // Sets the size the layout is drawn for, in twips, and makes the client area as large, with
    // the extra size it already had, as far as the screen's free area allows.
    void setLayoutTwips(int widthTwips, int heightTwips);

    // Makes the layout taller by a band along its bottom, in twips, growing the window by the
    // band's height where the screen has room, and otherwise taking the height from the extra
    // size; or takes the band away again, giving back what it took.
    void addBand(int heightTwips);
    void removeBand(int heightTwips);

private:
    // The largest client area the screen's free area leaves room for.
    QSize roomOnScreen() const;
    QSize around() const;
    void resizeClient(QSize size);

    QMainWindow* window_;
    QWidget* client_;
    TwipsLayout& layout_;
    QSize layoutTwips_;
    // How much the client area grew for the band.
    int grownForBand_ = 0;
};
