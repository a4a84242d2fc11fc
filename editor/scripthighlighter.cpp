#include "editor/scripthighlighter.h"

#include "common/scriptmarks.h"

#include <QHash>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

namespace {

QTextCharFormat placeholderFormat() {
    QTextCharFormat format;
    format.setBackground(QColor(0xFF, 0xF4, 0xC4));
    format.setUnderlineStyle(QTextCharFormat::DotLine);
    format.setUnderlineColor(QColor(0x80, 0x60, 0x00));
    return format;
}

QTextCharFormat hiddenFormat() {
    QTextCharFormat format;
    format.setForeground(Qt::transparent);
    return format;
}

// A line's text as a block's user state; -1, the state of a line never marked, is left out.
int fingerprint(const QString& text) {
    const int value = int(qHash(text));
    return value == -1 ? 0 : value;
}

// The formats of a line: a colour code inside a placeholder is hidden, not marked.
QList<QTextLayout::FormatRange> formatsOf(const QString& text) {
    static const QTextCharFormat placeholder = placeholderFormat();
    static const QTextCharFormat hidden = hiddenFormat();
    const QList<scriptmarks::Placeholder> placeholders = scriptmarks::placeholders(text);
    const QList<scriptmarks::ColourMark> codes = scriptmarks::colourMarks(text);
    if (placeholders.isEmpty() && codes.isEmpty())
        return {};

    enum Kind : char { Plain, Placeholder, Hidden };
    std::vector<Kind> kinds(text.size(), Plain);
    for (const scriptmarks::Placeholder& p : placeholders)
        std::fill_n(kinds.begin() + p.start, p.length, Placeholder);
    for (const scriptmarks::ColourMark& c : codes)
        std::fill_n(kinds.begin() + c.start, c.length, Hidden);

    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start + 1;
        while (end < text.size() && kinds[end] == kinds[start])
            ++end;
        if (kinds[start] != Plain)
            ranges.append(
                {int(start), int(end - start), kinds[start] == Placeholder ? placeholder : hidden});
        start = end;
    }
    return ranges;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document)
    : document_(document) {}

void ScriptHighlighter::mark(QTextBlock block, int count) {
    for (; block.isValid() && count > 0; block = block.next(), --count) {
        const QString text = block.text();
        const int state = fingerprint(text);
        if (block.userState() == state)
            continue;
        block.setUserState(state);
        const QList<QTextLayout::FormatRange> ranges = formatsOf(text);
        QTextLayout* layout = block.layout();
        if (layout->formats() == ranges)
            continue;
        layout->setFormats(ranges);
        // The block is drawn again with its new formats.
        document_->markContentsDirty(block.position(), block.length());
    }
}
