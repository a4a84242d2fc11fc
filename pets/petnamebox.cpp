// SPDX-License-Identifier: GPL-3.0-or-later
#include "pets/petnamebox.h"

#include "core/game/scriptmarks.h"
#include "kit/accessiblebox.h"
#include "kit/lineeditline.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

PetNameBox::PetNameBox(QWidget* parent)
    : QLineEdit(parent) {
    accessiblebox::readCodesByName(this);
}

QList<colourblock::Block> PetNameBox::colourBlocks() const {
    // Other echo modes can hide or mask the name, so blocks placed by its characters would not
    // match what is drawn.
    if (echoMode() != QLineEdit::Normal)
        return {};
    const QString name = text();
    const QList<scriptmarks::ColourMark> marks = scriptmarks::colourMarks(name);
    if (marks.isEmpty())
        return {};

    // Where the line edit itself draws the name.
    const LineEditLine line(*this);
    return colourblock::place(line.layout(), line.origin(), marks);
}

void PetNameBox::paintEvent(QPaintEvent* event) {
    // The line edit paints first, since the blocks go on top of what it draws.
    QLineEdit::paintEvent(event);
    const QList<colourblock::Block> blocks = colourBlocks();
    if (blocks.isEmpty())
        return;

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QPainter painter(this);
    // Clipped to the text area, so that a block of a name scrolled sideways does not run over the
    // frame or margins.
    painter.setClipRect(style()
                            ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                            .marginsRemoved(textMargins()));
    colourblock::paint(painter, blocks, palette());
}

bool PetNameBox::event(QEvent* event) {
    // The blocks are worked out just for tool tip events, which arrive as QHelpEvent; when showTip
    // returns false, the line edit's own handling follows.
    if (event->type() == QEvent::ToolTip &&
        colourblock::showTip(*static_cast<QHelpEvent*>(event), this, colourBlocks()))
        return true;
    return QLineEdit::event(event);
}
