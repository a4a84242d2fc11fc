#include "pets/petnamebox.h"

#include "common/scriptmarks.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace {

// The line edit draws the text with its control characters, tab apart, as spaces: so that the
// blocks stand where the line edit draws, they are placed on the same text.
QString shownText(QString text) {
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

// QLineEdit's caret rectangle starts this far left of the caret's x.
constexpr int kCaretRectLead = 5;

} // namespace

PetNameBox::PetNameBox(QWidget* parent)
    : QLineEdit(parent) {}

QList<colourblock::Block> PetNameBox::colourBlocks() const {
    if (echoMode() != QLineEdit::Normal)
        return {};
    const QString name = text();
    const QList<scriptmarks::ColourMark> marks = scriptmarks::colourMarks(name);
    if (marks.isEmpty())
        return {};

    // The line edit's own layout: the same text, font and options, laid out on one line.
    QTextLayout layout(shownText(name), font());
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    // The caret rectangle gives where the text starts, scrolled as the line edit last drew it.
    const QRect caret = cursorRect();
    const QPointF origin(caret.x() + kCaretRectLead - qRound(line.cursorToX(cursorPosition())),
                         caret.y());
    return colourblock::place(layout, origin, marks);
}

void PetNameBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    const QList<colourblock::Block> blocks = colourBlocks();
    if (blocks.isEmpty())
        return;

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QPainter painter(this);
    painter.setClipRect(style()
                            ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                            .marginsRemoved(textMargins()));
    colourblock::paint(painter, blocks, palette());
}

bool PetNameBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip &&
        colourblock::showTip(*static_cast<QHelpEvent*>(event), this, colourBlocks()))
        return true;
    return QLineEdit::event(event);
}
