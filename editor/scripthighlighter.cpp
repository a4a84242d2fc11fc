// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/scripthighlighter.h"

#include "core/game/scriptmarks.h"
#include "kit/contrast.h"

#include <QHash>
#include <QPalette>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

namespace {

QTextCharFormat markFormat(const contrast::MarkColours& colours,
                           QTextCharFormat::UnderlineStyle underline) {
    QTextCharFormat format;
    format.setBackground(colours.background);
    format.setForeground(colours.text);
    format.setUnderlineStyle(underline);
    format.setUnderlineColor(colours.underline);
    return format;
}

QTextCharFormat hiddenFormat() {
    QTextCharFormat format;
    format.setForeground(Qt::transparent);
    return format;
}

// A line's text and the marks' colours as a block's user state; -1, the state of a line never
// marked, is left out.
int fingerprint(const QString& text, size_t colours) {
    const int value = int(qHash(text, colours));
    return value == -1 ? 0 : value;
}

// The formats of a line: a colour code inside a placeholder is hidden, not marked; a character
// the game shows as "?" is marked as such, inside a placeholder too.
QList<QTextLayout::FormatRange> formatsOf(const QString& text, const QTextCharFormat& placeholder,
                                          const QTextCharFormat& unshowable) {
    static const QTextCharFormat hidden = hiddenFormat();
    const QList<scriptmarks::Placeholder> placeholders = scriptmarks::placeholders(text);
    const QList<scriptmarks::ColourMark> codes = scriptmarks::colourMarks(text);
    const QList<scriptmarks::Unshowable> unsaved = scriptmarks::unshowable(text);
    if (placeholders.isEmpty() && codes.isEmpty() && unsaved.isEmpty())
        return {};

    enum Kind : char { Plain, Placeholder, Hidden, Unshowable };
    std::vector<Kind> kinds(text.size(), Plain);
    for (const scriptmarks::Placeholder& p : placeholders)
        std::fill_n(kinds.begin() + p.start, p.length, Placeholder);
    for (const scriptmarks::ColourMark& c : codes)
        std::fill_n(kinds.begin() + c.start, c.length, Hidden);
    for (const scriptmarks::Unshowable& u : unsaved)
        std::fill_n(kinds.begin() + u.start, u.length, Unshowable);

    const auto formatOf = [&](Kind kind) -> const QTextCharFormat& {
        return kind == Placeholder ? placeholder : kind == Unshowable ? unshowable : hidden;
    };
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start + 1;
        while (end < text.size() && kinds[end] == kinds[start])
            ++end;
        if (kinds[start] != Plain)
            ranges.append({int(start), int(end - start), formatOf(kinds[start])});
        start = end;
    }
    return ranges;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document)
    : document_(document) {}

void ScriptHighlighter::setPalette(const QPalette& palette) {
    placeholder_ = markFormat(contrast::placeholder(palette), QTextCharFormat::DotLine);
    unshowable_ = markFormat(contrast::unshowable(palette), QTextCharFormat::WaveUnderline);
    markup_.setPalette(palette);
    // Every line is marked again, as it comes into view, in the new colours.
    colours_ = qHash(placeholder_.background().color().rgba()) ^
               qHash(placeholder_.foreground().color().rgba()) ^
               qHash(unshowable_.background().color().rgba(), 1);
}

void ScriptHighlighter::mark(QTextBlock block, int count) {
    for (; block.isValid() && count > 0; block = block.next(), --count) {
        const QString text = block.text();
        const int state = fingerprint(text, colours_);
        if (block.userState() == state)
            continue;
        block.setUserState(state);
        // The marks after the markup, so that a blank, a hidden code or a character the game
        // shows as "?" inside a colour pair keeps its own look.
        const QList<QTextLayout::FormatRange> ranges =
            markup_.of(text) + formatsOf(text, placeholder_, unshowable_);
        QTextLayout* layout = block.layout();
        if (layout->formats() == ranges)
            continue;
        layout->setFormats(ranges);
        // The block is drawn again with its new formats.
        document_->markContentsDirty(block.position(), block.length());
    }
}
