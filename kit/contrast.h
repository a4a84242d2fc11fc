// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPalette;

// Colours that stay readable on light and dark desktop themes, judged by the contrast ratio of
// the Web Content Accessibility Guidelines: from 1 (the same light) to 21 (black on white).
namespace contrast {

// Text needs 4.5:1 against its background; a mark that is not text 3:1.
inline constexpr double kText = 4.5;
inline constexpr double kMark = 3.0;

// The relative luminance of a colour, from 0 for black to 1 for white.
double luminance(const QColor& colour);
double ratio(const QColor& a, const QColor& b);
// Whether a palette's text boxes are dark: their text lighter than their background.
bool isDark(const QPalette& palette);

// A mark over a text box's characters: a background tinted from the box's own, with the box's
// text readable on it, and an underline in a shade of the tint.
struct MarkColours {
    QColor background;
    QColor text;
    QColor underline;
};
// The mark of a placeholder, tinted towards amber.
MarkColours placeholder(const QPalette& palette);
// The mark of a character the game's 8-bit character set has no place for, tinted towards rose.
MarkColours unshowable(const QPalette& palette);

// Text of a chat colour on a box of the given background: the colour itself where it reads there
// (4.5:1), else moved towards black on a light box or towards white on a dark one as little as
// makes it read, so that it keeps its hue.
QColor readableText(const QColor& colour, const QColor& background);

// Text shown less than the box's own, as a tag beside the words it marks up: the text colour
// moved towards the background as far as it still reads (4.5:1).
QColor dimmedText(const QColor& text, const QColor& background);

// The outline of a colour block of the given fill on a box of the given background: the fill
// darkened as little as stands out from the background (3:1), else the text colour of the box.
QColor blockOutline(const QColor& fill, const QColor& background, const QColor& text);

} // namespace contrast
