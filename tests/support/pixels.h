// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/contrast.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRect>

// What the window tests read from the pixels of a widget's picture, and the dark palette they
// paint it with.

// The colours of Qt's Fusion style with a dark window, as dark desktop themes give them.
inline QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x19, 0x19, 0x19));
    p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The colour most pixels of an area have.
inline QColor commonest(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// The pixel of an area farthest in contrast from a colour: the text drawn over a background.
inline QColor farthestFrom(const QImage& image, const QRect& area, const QColor& from) {
    QColor best = from;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (contrast::ratio(c, from) > contrast::ratio(best, from))
                best = c;
        }
    }
    return best;
}
