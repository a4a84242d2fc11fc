// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markupformats.h"

#include "core/game/chatmarkup.h"
#include "kit/contrast.h"

#include <QPalette>

// Turns one line's chat markup into format ranges for display: the tags share one dimmed format,
// and coloured or linked spans get their own. A palette must be set before formats are asked for
// and again when it changes. Setting it replaces the background that the stored colours were
// fitted to, so those are thrown away.
void MarkupFormats::setPalette(const QPalette& palette) {
    background_ = palette.color(QPalette::Base);
    tag_ = QTextCharFormat();
    tag_.setForeground(contrast::dimmedText(palette.color(QPalette::Text), background_));
    readable_.clear();
}

QTextCharFormat MarkupFormats::textFormat(std::optional<QRgb> colour, bool link) const {
    QTextCharFormat format;
    if (colour) {
        auto found = readable_.constFind(*colour);
        // Each chat colour is fitted to the background once per palette; later spans of that
        // colour take the stored result.
        if (found == readable_.cend())
            found = readable_.insert(*colour,
                                     contrast::readableText(QColor::fromRgb(*colour), background_));
        format.setForeground(*found);
    }
    if (link)
        format.setFontUnderline(true);
    return format;
}

QList<QTextLayout::FormatRange> MarkupFormats::of(const QString& line) const {
    if (!line.contains(u'<'))
        return {};
    const chatmarkup::Markup markup = chatmarkup::read(line);
    QList<QTextLayout::FormatRange> ranges;
    for (const chatmarkup::Tag& tag : markup.tags)
        ranges.append({int(tag.start), int(tag.length), tag_});
    for (const chatmarkup::Span& span : markup.spans) {
        if (span.colour || span.link)
            ranges.append({int(span.start), int(span.length), textFormat(span.colour, span.link)});
    }
    return ranges;
}
