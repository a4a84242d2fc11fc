// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/lineeditline.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace {

// The line edit draws the text with its control characters, tab apart, as spaces: so that
// positions turn into the places it draws at, the layout is made of the same text.
QString shownText(QString text) {
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

// The line edit's caret rectangle starts this far left of the caret's x.
constexpr int kCaretRectLead = 5;

} // namespace

LineEditLine::LineEditLine(const QLineEdit& edit)
    : layout_(shownText(edit.displayText()), edit.font()) {
    QTextOption option = layout_.textOption();
    option.setTextDirection(edit.layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.beginLayout();
    line_ = layout_.createLine();
    layout_.endLayout();

    // The caret rectangle gives where the text starts, scrolled as the line edit last drew it.
    const QRect caret = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    origin_ = QPointF(caret.x() + kCaretRectLead - qRound(line_.cursorToX(edit.cursorPosition())),
                      caret.y());
}

QRect LineEditLine::rect(qsizetype from, qsizetype to) const {
    const int left = qRound(origin_.x() + line_.cursorToX(int(from)));
    const int right = std::max(left + 1, int(qRound(origin_.x() + line_.cursorToX(int(to)))));
    const int top = qRound(origin_.y() + line_.y());
    return QRect(left, top, right - left, qRound(line_.height()));
}

qsizetype LineEditLine::characterAt(QPoint point) const {
    const qreal x = point.x() - origin_.x();
    const qreal y = point.y() - origin_.y();
    if (x < line_.x() || x >= line_.x() + line_.naturalTextWidth() || y < line_.y() ||
        y >= line_.y() + line_.height())
        return -1;
    return line_.xToCursor(x, QTextLine::CursorOnCharacter);
}
