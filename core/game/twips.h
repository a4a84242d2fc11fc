// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <cmath>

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

// A length multiplied by a scale factor; at factor 1 the same as toPixels(t). Lengths round down,
// so that a control's scaled right edge never passes the next one's scaled left edge.
inline int toPixels(int t, double factor) {
    return int(std::floor(t * factor / kPerPixel + 1e-9));
}

inline QRect toPixels(const TwipsRect& r, double factor) {
    return QRect(toPixels(r.left, factor), toPixels(r.top, factor), toPixels(r.width, factor),
                 toPixels(r.height, factor));
}

} // namespace twips
