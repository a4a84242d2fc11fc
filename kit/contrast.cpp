// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/contrast.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace contrast {

namespace {

double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double amount) {
    const auto mix = [amount](double a, double b) { return a + (b - a) * amount; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())),
                            float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())));
}

} // namespace

double luminance(const QColor& colour) {
    const QColor c = colour.toRgb();
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// A quarter of the way from the box's background to the tint: pale on a light box, deep on a
// dark one. Less of it where the box's text would not read on it; none on a palette whose own
// text is already too faint. The underline takes the shade that stands out from the box.
MarkColours tinted(const QPalette& palette, const QColor& tint, const QColor& onLight,
                   const QColor& onDark) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    double amount = 0.25;
    QColor background = mixed(base, tint, amount);
    while (amount > 0 && ratio(text, background) < kText) {
        amount = std::max(0.0, amount - 0.05);
        background = mixed(base, tint, amount);
    }
    return {background, text, isDark(palette) ? onDark : onLight};
}

} // namespace

bool isDark(const QPalette& palette) {
    return luminance(palette.color(QPalette::Base)) < luminance(palette.color(QPalette::Text));
}

MarkColours placeholder(const QPalette& palette) {
    return tinted(palette, QColor(0xFF, 0xD3, 0x13), QColor(0x80, 0x60, 0x00),
                  QColor(0xFF, 0xC8, 0x40));
}

MarkColours unshowable(const QPalette& palette) {
    return tinted(palette, QColor(0xFF, 0x4D, 0x6D), QColor(0xA0, 0x00, 0x2A),
                  QColor(0xFF, 0x8F, 0xA3));
}

QColor readableText(const QColor& colour, const QColor& background) {
    if (ratio(colour, background) >= kText)
        return colour;
    const QColor towards =
        ratio(Qt::black, background) >= ratio(Qt::white, background) ? Qt::black : Qt::white;
    // In small steps, so that the colour moves no farther than it must.
    for (int step = 1; step < 50; ++step) {
        // In the 8 bits a channel is drawn with, so that the colour drawn reads as well.
        const QColor moved = QColor::fromRgb(mixed(colour, towards, step / 50.0).rgb());
        if (ratio(moved, background) >= kText)
            return moved;
    }
    return towards;
}

QColor dimmedText(const QColor& text, const QColor& background) {
    for (int step = 12; step > 0; --step) {
        const QColor dimmed = QColor::fromRgb(mixed(text, background, step / 20.0).rgb());
        if (ratio(dimmed, background) >= kText)
            return dimmed;
    }
    return text;
}

QColor blockOutline(const QColor& fill, const QColor& background, const QColor& text) {
    // Darkened as little as stands out, so that pale blocks keep a border of their own hue.
    for (int factor : {160, 200, 300}) {
        const QColor darker = fill.darker(factor);
        if (ratio(darker, background) >= kMark)
            return darker;
    }
    return text;
}

} // namespace contrast
