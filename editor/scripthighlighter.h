#pragma once

#include <QSyntaxHighlighter>

// Marks the script box's lines as the player sees them: placeholders as blanks to fill (a pale
// background, a dotted underline), and the characters of colour codes drawn in no colour at all,
// so that their empty glyph boxes leave room for the block the box paints over them. Only the
// display changes; the document's text stays as it is.
class ScriptHighlighter : public QSyntaxHighlighter {
public:
    explicit ScriptHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};
