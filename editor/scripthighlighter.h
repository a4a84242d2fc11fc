// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/markupformats.h"

#include <QTextBlock>
#include <QTextCharFormat>

class QPalette;
class QTextDocument;

// Marks the script box's lines as the player sees them: placeholders as blanks to fill (a
// background tinted from the box's palette with the box's text readable on it, a dotted
// underline), characters the game shows as "?" in a tint of their own with a wavy underline,
// and the characters of colour codes drawn in no colour at all, so that their empty glyph boxes
// leave room for the block the box paints over them; the chat markup as chat shows it
// (MarkupFormats). Only the display changes; the document's text stays as it is.
//
// Lines are marked only when the box is about to show them, so that opening a large script costs
// no time for the lines nobody looks at. A line keeps a fingerprint of the text it was marked
// for, and is marked again when it is shown with another text.
class ScriptHighlighter {
public:
    explicit ScriptHighlighter(QTextDocument* document);

    // Takes the colours of the placeholder marks from the box's palette.
    void setPalette(const QPalette& palette);

    // Marks the lines from first on, at most count of them, whose marks are not those of their
    // text.
    void mark(QTextBlock first, int count);

private:
    QTextDocument* document_;
    QTextCharFormat placeholder_;
    QTextCharFormat unshowable_;
    MarkupFormats markup_;
    size_t colours_ = 0;
};
