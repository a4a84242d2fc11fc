// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace colourcodes {
struct Colour;
}

// What the script box marks on one line of a script: the colour codes, which it shows as blocks
// of their colour, and the placeholders the palette writes for the player to overwrite.
namespace scriptmarks {

// A colour code: character 16 followed by a character from 1 to 31, character 16 alone, or
// character 17 alone. colour is the swatch that inserts these characters, or null when no swatch
// does.
struct ColourMark {
    qsizetype start = 0;
    qsizetype length = 0;
    const colourcodes::Colour* colour = nullptr;

    friend bool operator==(const ColourMark&, const ColourMark&) = default;
};

// A placeholder: "msg" or "Emote" as a whole word, with the double quotation marks right around
// it when it has them, or a text in angle brackets that holds no other bracket, the brackets
// included. A tag of the game's chat markup, such as <font ...> or
// </a>, is none, nor is anything inside it.
struct Placeholder {
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Placeholder&, const Placeholder&) = default;
};

// A character the game's chat cannot show, which shows as "?" or "¿". Chat shows Latin-1
// characters alone. A character that Windows-1252, the game's 8-bit character set, puts at a
// byte from 0x80 to 0x9F (the curly quotes, dashes and ellipsis that text pasted from the web
// brings, the euro sign) is saved as that byte, and the game shows it as "¿"; a character the
// code page has no byte for is saved as "?", which the game shows. A character outside the Basic
// Multilingual Plane is two UTF-16 units long and one character all the same.
struct Unshowable {
    qsizetype start = 0;
    qsizetype length = 0;
    bool savedAsQuestionMark = false; // no byte of its own; else saved as its byte, shown as "¿"

    friend bool operator==(const Unshowable&, const Unshowable&) = default;
};

// What the game shows for a character of the text: the character itself for Latin-1, "¿" for a
// character saved as a byte from 0x80 to 0x9F, "?" for one saved as "?".
QChar shownInGame(char32_t character);

// They scan one line, without its line end, from left to right; the marks come in that order.
QList<ColourMark> colourMarks(QStringView line);
QList<Placeholder> placeholders(QStringView line);
QList<Unshowable> unshowable(QStringView line);
// How many characters of the text unshowable() would mark, without listing them, and how many
// of those saving writes as "?".
struct UnshowableCount {
    qsizetype all = 0;
    qsizetype savedAsQuestionMark = 0;
};
UnshowableCount unshowableCount(QStringView text);

// The name a colour code's block shows: the swatch's caption, or "Unknown colour".
QString colourName(const colourcodes::Colour* colour);

} // namespace scriptmarks
