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

// The outline of a colour block of the given fill on a box of the given background: the fill
// darkened as little as stands out from the background (3:1), else the text colour of the box.
QColor blockOutline(const QColor& fill, const QColor& background, const QColor& text);

} // namespace contrast
