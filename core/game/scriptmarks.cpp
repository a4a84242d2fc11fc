// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/scriptmarks.h"

#include "core/game/chatmarkup.h"
#include "core/game/codepage.h"
#include "core/game/colourcodes.h"

namespace scriptmarks {

namespace {

// The game's colour mark-up: 16 opens a code of one or two characters, 17 is a code by itself.
constexpr char16_t kCodeLead = 16;
constexpr char16_t kLoneCode = 17;

bool isCodeSecond(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 31;
}

const colourcodes::Colour* swatchFor(QStringView code) {
    for (const colourcodes::Colour& colour : colourcodes::colours()) {
        if (colour.code.chars() == code)
            return &colour;
    }
    return nullptr;
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

bool isWholeWordAt(QStringView line, qsizetype at, QStringView word) {
    if (!line.sliced(at).startsWith(word))
        return false;
    const qsizetype end = at + word.size();
    return (at == 0 || !isWordChar(line[at - 1])) && (end == line.size() || !isWordChar(line[end]));
}

} // namespace

QList<ColourMark> colourMarks(QStringView line) {
    QList<ColourMark> marks;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c != kCodeLead && c != kLoneCode)
            continue;
        const qsizetype length =
            c == kCodeLead && i + 1 < line.size() && isCodeSecond(line[i + 1]) ? 2 : 1;
        marks.append({i, length, swatchFor(line.sliced(i, length))});
        i += length - 1;
    }
    return marks;
}

QList<Placeholder> placeholders(QStringView line) {
    static constexpr QStringView kWords[] = {u"msg", u"Emote"};
    QList<Placeholder> found;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == u'<') {
            // A tag of the game's chat markup is no blank, nor is anything inside it.
            if (const qsizetype tag = chatmarkup::tagLengthAt(line, i)) {
                i += tag;
                continue;
            }
            // A placeholder when the next bracket closes it with some text between; otherwise the
            // bracket is plain text and the words after it still count.
            qsizetype j = i + 1;
            while (j < line.size() && line[j] != u'<' && line[j] != u'>')
                ++j;
            if (j < line.size() && line[j] == u'>' && j > i + 1) {
                found.append({i, j - i + 1});
                i = j + 1;
                continue;
            }
        }
        bool matched = false;
        for (QStringView word : kWords) {
            // The first letter alone rules out nearly every place, without a comparison.
            if (line[i] == word[0] && isWholeWordAt(line, i, word)) {
                // Between double quotation marks, the marks are the blank's too: typing over
                // it leaves none to show in chat.
                const qsizetype end = i + word.size();
                const bool quoted =
                    i > 0 && line[i - 1] == u'"' && end < line.size() && line[end] == u'"';
                if (quoted)
                    found.append({i - 1, word.size() + 2});
                else
                    found.append({i, word.size()});
                i = quoted ? end + 1 : end;
                matched = true;
                break;
            }
        }
        if (!matched)
            ++i;
    }
    return found;
}

namespace {

// Calls mark(start, length, savedAsQuestionMark) for every character the game's chat cannot
// show.
template <typename Mark> void forEachUnshowable(QStringView text, Mark mark) {
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        // Every unit below 0x80 and from 0xA0 to 0xFF is Latin-1, shown as it is; the script
        // box's line and paragraph separators are saved as CR LF.
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF) || unit == QChar::LineSeparator ||
            unit == QChar::ParagraphSeparator)
            continue;
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                          QChar::isLowSurrogate(units[i + 1]);
        mark(i, pair ? 2 : 1, !codepage::byteOf(unit).has_value());
        if (pair)
            ++i;
    }
}

} // namespace

QChar shownInGame(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return QChar(char16_t(character));
    if (character <= 0xFFFF && codepage::byteOf(char16_t(character)))
        return QChar(u'\u00BF');
    return QChar(u'?');
}

QList<Unshowable> unshowable(QStringView line) {
    QList<Unshowable> found;
    forEachUnshowable(line, [&](qsizetype start, qsizetype length, bool replaced) {
        found.append({start, length, replaced});
    });
    return found;
}

UnshowableCount unshowableCount(QStringView text) {
    UnshowableCount count;
    forEachUnshowable(text, [&](qsizetype, qsizetype, bool replaced) {
        ++count.all;
        count.savedAsQuestionMark += replaced ? 1 : 0;
    });
    return count;
}

QString colourName(const colourcodes::Colour* colour) {
    if (!colour)
        return QStringLiteral("Unknown colour");
    return QString::fromLatin1(colour->caption).trimmed();
}

} // namespace scriptmarks
