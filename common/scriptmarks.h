#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace pets {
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
    const pets::Colour* colour = nullptr;

    friend bool operator==(const ColourMark&, const ColourMark&) = default;
};

// A placeholder: "msg" or "Emote" as a whole word, or a text in angle brackets that holds no
// other bracket, the brackets included. A tag of the game's chat markup, such as <font ...> or
// </a>, is none, nor is anything inside it.
struct Placeholder {
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Placeholder&, const Placeholder&) = default;
};

// A character that the game's 8-bit character set, Windows-1252, has no place for: saving writes
// "?" in its place, and that is what the game shows. A character outside the Basic Multilingual
// Plane is two UTF-16 units long.
struct Unshowable {
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Unshowable&, const Unshowable&) = default;
};

// They scan one line, without its line end, from left to right; the marks come in that order.
QList<ColourMark> colourMarks(QStringView line);
QList<Placeholder> placeholders(QStringView line);
QList<Unshowable> unshowable(QStringView line);
// How many characters of the text unshowable() would mark, without listing them.
qsizetype unshowableCount(QStringView text);

// The name a colour code's block shows: the swatch's caption, or "Unknown colour".
QString colourName(const pets::Colour* colour);

} // namespace scriptmarks
