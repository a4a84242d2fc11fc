// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRect>
#include <QTextLayout>

class QLineEdit;

// The line a line edit draws its text on: laid out from the same text, font and options, and
// placed where the line edit last drew it, scrolled or not. Turns positions of the text into
// places on the line edit and back, for what is drawn over the text or told of it.
class LineEditLine {
public:
    explicit LineEditLine(const QLineEdit& edit);
    LineEditLine(const LineEditLine&) = delete;
    LineEditLine& operator=(const LineEditLine&) = delete;

    const QTextLayout& layout() const { return layout_; }
    // Where the layout's origin stands on the line edit.
    QPointF origin() const { return origin_; }

    // The place of the characters from one position to another, as high as the line, in the line
    // edit's coordinates.
    QRect rect(qsizetype from, qsizetype to) const;
    // The position of the character under a point of the line edit, or -1 where there is none.
    qsizetype characterAt(QPoint point) const;

private:
    QTextLayout layout_;
    QTextLine line_;
    QPointF origin_;
};
