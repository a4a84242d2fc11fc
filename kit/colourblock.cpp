// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/colourblock.h"

#include "core/game/colourcodes.h"
#include "kit/contrast.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace colourblock {

namespace {

// A code no swatch inserts: a mid grey, apart from the pale "Grey" swatch.
constexpr QRgb kUnknownColour = 0x808080;

QColor fillOf(const colourcodes::Colour* colour) {
    return QColor::fromRgb(colour ? colour->rgb : kUnknownColour);
}

} // namespace

QList<Block> place(const QTextLayout& layout, QPointF origin,
                   const QList<scriptmarks::ColourMark>& marks) {
    QList<Block> blocks;
    blocks.reserve(marks.size());
    for (const scriptmarks::ColourMark& mark : marks) {
        const QTextLine line = layout.lineForTextPosition(int(mark.start));
        // A mark whose start lies on no laid-out line gets no block, so the result can be shorter
        // than marks and its indexes need not match theirs.
        if (!line.isValid())
            continue;
        const qreal left = origin.x() + line.cursorToX(int(mark.start));
        const qreal right = origin.x() + line.cursorToX(int(mark.start + mark.length));
        // A pixel clear of the neighbouring characters where the code is wide enough for it;
        // the height of the line less a pixel above and below.
        const int inset = right - left >= 6 ? 1 : 0;
        const int x1 = qRound(left) + inset;
        // x2 is the first pixel past the block, kept beyond x1 so that a code of no width still
        // shows. A code from 10 to 18 gives x1 = 11 and x2 = 17; QRect's corners are inclusive,
        // hence the 1 taken off below: pixels 11 to 16.
        const int x2 = std::max(x1 + 1, qRound(right) - inset);
        const int y1 = qRound(origin.y() + line.y()) + 1;
        const int y2 = qRound(origin.y() + line.y() + line.height()) - 1;
        blocks.append({QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), mark.colour});
    }
    return blocks;
}

void paint(QPainter& painter, const QList<Block>& blocks, const QPalette& palette) {
    const QColor background = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Block& block : blocks) {
        const QRect& r = block.rect;
        const QColor fill = fillOf(block.colour);
        painter.fillRect(r, fill);
        painter.setPen(contrast::blockOutline(fill, background, text));
        // Without this, drawRect would fill with whatever brush the caller had set and cover the
        // colour.
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // shrunk to keep the border on the fill's own edge pixels.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

// Blocks must be in the widget's coordinates, as the event's position is. The block's rectangle
// goes along with the text, so that Qt drops the tip once the mouse leaves it.
bool showTip(const QHelpEvent& event, QWidget* widget, const QList<Block>& blocks) {
    for (const Block& block : blocks) {
        if (block.rect.contains(event.pos())) {
            QToolTip::showText(event.globalPos(), scriptmarks::colourName(block.colour), widget,
                               block.rect);
            return true;
        }
    }
    QToolTip::hideText();
    return false;
}

} // namespace colourblock
