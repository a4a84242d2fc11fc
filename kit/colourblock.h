// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/scriptmarks.h"

#include <QList>
#include <QPointF>
#include <QRect>

class QHelpEvent;
class QPainter;
class QPalette;
class QTextLayout;
class QWidget;

// The look of a colour code on screen, shared by the script box and the New Pet Name box: one
// small block in its swatch's colour over the code's characters, a thin border around it that
// stands out from the box's background (the fill darkened, or the box's text colour where that is
// too close to the background, as Black on a dark box), and the colour's name as tooltip.
namespace colourblock {

struct Block {
    QRect rect;
    const colourcodes::Colour* colour = nullptr; // null for a code no swatch inserts
};

// Where the blocks of a text's colour codes stand, for its layout drawn with origin at the given
// point.
QList<Block> place(const QTextLayout& layout, QPointF origin,
                   const QList<scriptmarks::ColourMark>& marks);

// Paints the blocks on a box drawn with the palette's Base and Text colours.
void paint(QPainter& painter, const QList<Block>& blocks, const QPalette& palette);

// Shows the name of the colour under the help event's position as a tooltip; hides the tooltip
// and returns false when no block is there.
bool showTip(const QHelpEvent& event, QWidget* widget, const QList<Block>& blocks);

} // namespace colourblock
