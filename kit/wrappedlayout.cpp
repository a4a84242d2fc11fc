// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/wrappedlayout.h"

#include <QTextOption>

#include <algorithm>

std::unique_ptr<QTextLayout> wrappedLayout(const QString& text, const QFont& font,
                                           const QList<QTextLayout::FormatRange>& formats,
                                           int width) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setFormats(formats);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(wrapping);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A zero or negative width counts as 1.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}
