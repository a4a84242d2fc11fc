#include "editor/scripthighlighter.h"

#include "editor/scriptmarks.h"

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

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {}

void ScriptHighlighter::highlightBlock(const QString& text) {
    static const QTextCharFormat placeholder = placeholderFormat();
    static const QTextCharFormat hidden = hiddenFormat();
    for (const scriptmarks::Placeholder& p : scriptmarks::placeholders(text))
        setFormat(int(p.start), int(p.length), placeholder);
    for (const scriptmarks::ColourMark& c : scriptmarks::colourMarks(text))
        setFormat(int(c.start), int(c.length), hidden);
}
