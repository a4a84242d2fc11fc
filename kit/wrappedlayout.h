// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <memory>

// A text laid out in lines wrapped to a width, at word boundaries where it can and anywhere
// where a word is wider, with the formats given; the lines stand one under the other from 0.
std::unique_ptr<QTextLayout> wrappedLayout(const QString& text, const QFont& font,
                                           const QList<QTextLayout::FormatRange>& formats,
                                           int width);
