// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace colourcodes {
struct Colour;
}

// A text with colour codes as a screen reader is given it: each code as its colour's name in
// square brackets, "[Red]", or "[Unknown colour]" for a code no swatch inserts, and every other
// character as it stands. The brackets keep a name apart from the words around it, whether the
// reader speaks them or shows them on a braille line. The spoken text has offsets of its own;
// this maps them to the text's positions and back, and says where the units a reader moves by
// begin and end: a name is one character and one word, so that moving by either steps over it
// whole.
class AccessibleText {
public:
    AccessibleText() = default;
    // A text of lines that end in '\n', each scanned for codes on its own, as a document's.
    static AccessibleText ofLines(const QString& text);
    // A text of one line scanned whole, as a line edit's.
    static AccessibleText ofLine(const QString& text);

    const QString& text() const { return text_; }
    // The spoken text's length, and a part of it; offsets outside it are clamped.
    qsizetype size() const { return size_; }
    QString spoken(qsizetype from, qsizetype to) const;
    QString spoken() const { return spoken(0, size_); }

    // Whether a position of the text stands between two characters of no colour code.
    bool isBoundary(qsizetype position) const;

    // A position inside a code, or an offset inside a name, stands for the code's start or end.
    enum class Side { Start, End };
    qsizetype toSpoken(qsizetype position, Side side = Side::Start) const;
    qsizetype toText(qsizetype offset, Side side = Side::Start) const;

    struct Range {
        qsizetype start = 0;
        qsizetype end = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };
    // The text's positions of a spoken range, widened to take whole every code it touches.
    Range textRange(qsizetype from, qsizetype to) const;

    // The units a reader moves by, in spoken offsets. A character is a name or one character of
    // the text; a word is a name, a word, or the spaces or marks between words; a line ends after
    // its '\n'. As assistive technology expects, the unit at the end of the text is empty, but
    // the line at the end is the last line.
    enum class Unit { Character, Word, Sentence, Line };
    Range unitAt(qsizetype offset, Unit unit) const;
    Range unitBefore(qsizetype offset, Unit unit) const;
    Range unitAfter(qsizetype offset, Unit unit) const;

    // A change of the text as the spoken text changes: removed and inserted from offset on. A
    // name whose code the change touches is removed and inserted whole, and so is a run of codes
    // whose pairing the change shifts.
    struct Change {
        qsizetype offset = 0;
        QString removed;
        QString inserted;
        friend bool operator==(const Change&, const Change&) = default;
    };
    // The change from before to after, whose text differs in removed characters from position
    // from on, replaced by added characters; counts that do not fit the two texts are found
    // again by comparing them. None when the texts read the same.
    static std::optional<Change> change(const AccessibleText& before, const AccessibleText& after,
                                        qsizetype from, qsizetype removed, qsizetype added);
    static std::optional<Change> change(const AccessibleText& before, const AccessibleText& after);

    // The edit of the text that makes it read as the new spoken text: only the part that
    // differs is replaced, by the new text's characters as they stand, widened to whole codes;
    // every code outside it keeps its characters.
    struct Edit {
        qsizetype start = 0;
        qsizetype end = 0;
        QString text;
        friend bool operator==(const Edit&, const Edit&) = default;
    };
    Edit editTo(const QString& spoken) const;

    // Where a caret may stand on a line: a position inside a code moves to the code's end when
    // the caret moved forward, to its start otherwise.
    static qsizetype caretStop(QStringView line, qsizetype position, bool forward);
    // Where a move by word from one position of a line to another stops: at the first edge of a
    // code on the way, as at a word's, where a name or a word follows it. The toolkit's own
    // moves by word take a code and the word after it for one.
    static qsizetype wordStop(QStringView line, qsizetype from, qsizetype to);

private:
    struct Code {
        qsizetype textStart;
        qsizetype textLength;
        qsizetype spokenStart;
        qsizetype spokenLength;
        const colourcodes::Colour* colour;

        qsizetype textEnd() const { return textStart + textLength; }
        qsizetype spokenEnd() const { return spokenStart + spokenLength; }
        qsizetype shift() const { return spokenEnd() - textEnd(); }
    };

    void findCodes();
    // The code a text position stands inside, or null.
    const Code* codeInside(qsizetype position) const;
    // The end of the code or character that starts at a position, the start of the one that ends
    // at it.
    qsizetype unitEnd(qsizetype start) const;
    qsizetype unitStart(qsizetype end) const;
    // The text's line around a position, without its '\n'.
    Range lineAround(qsizetype position) const;
    // The boundaries of the unit within the spoken form of one line, as offsets from its start.
    QList<qsizetype> boundaries(Range textLine, Unit unit) const;

    QString text_;
    QList<Code> codes_;
    qsizetype size_ = 0;
    bool lines_ = false;
};
