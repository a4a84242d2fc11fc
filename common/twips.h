#pragma once

#include <QRect>

// Window and control positions are kept in twips, the unit the layout was drawn in:
// 1440 to the inch, 15 to a pixel on a 96 dots-per-inch screen.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

namespace twips {

inline constexpr int kPerPixel = 15;

constexpr int toPixels(int t) {
    return t / kPerPixel;
}

inline QRect toPixels(const TwipsRect& r) {
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}

} // namespace twips
