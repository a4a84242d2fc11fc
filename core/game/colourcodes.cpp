// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/colourcodes.h"

namespace colourcodes {

namespace {

// Twenty-two codes are character 16 followed by a second character; Pink is character 16 alone
// and Purple character 17 alone. In a pet's name Ivory is written as "--".
constexpr Colour kColours[] = {
    {"lRed", 0xFF0000, "Label8", " Red", {16, 23}, 1, 1},
    {"lViolet", 0xFF80FF, "Label10", " Violet", {16, 31}, 1, 2},
    {"lAltaz", 0x80E380, "Label15", " Altaz", {16, 19}, 1, 3},
    {"lOcean", 0x5BE8A5, "Label13", " Ocean", {16, 7}, 1, 4},
    {"lBlue", 0x0000FF, "Label12", " Blue", {16, 14}, 1, 5},
    {"lBaby", 0x8DDCE7, "Label24", " Baby", {16, 1}, 1, 6},
    {"lIndigo", 0xC0C0FF, "Label25", " Indigo", {16, 27}, 1, 7},
    {"lYellow", 0xFFFF00, "Label30", " Yellow", {16, 16}, 1, 8},
    {"lEarth", 0xC0C000, "Label20", " Earth", {16, 18}, 1, 9},
    {"lTan", 0xC5AC6D, "Label17", " Tan", {16, 17}, 1, 10},
    {"lCamo", 0xAAB359, "Label32", " Camo", {16, 26}, 1, 11},
    {"lWhite", 0xFFFFFF, "Label22", " White", {16, 15}, 1, 12},
    {"lPink", 0xDE5A96, "Label9", " Pink", {16}, 2, 1},
    {"lLime", 0x00FF00, "Label14", " Lime", {16, 8}, 2, 2},
    {"lForest", 0x00C000, "Label11", " Forest", {16, 6}, 2, 3},
    {"lLeaf", 0xA9C98F, "Label16", "  Leaf", {16, 20}, 2, 4},
    {"lSky", 0x00FFFF, "Label23", " Sky", {16, 4}, 2, 5},
    {"lPurple", 0xA88FCD, "Label7", " Purple", {17}, 2, 6},
    {"lTeal", 0xC8E2E3, "Label19", "  Teal", {16, 22}, 2, 7},
    {"lStraw", 0xF7F255, "Label26", " Straw", {16, 5}, 2, 8},
    {"lBeige", 0xEDE4BA, "Label33", " Beige", {16, 29}, 2, 9},
    {"lIvory", 0xF8F7DC, "Label21", " Ivory", {16, 3}, 2, 10, "--"},
    {"lBlack", 0x000000, "Label18", " Black", {16, 11}, 2, 11},
    {"lGrey", 0xC0C0C0, "Label28", " Grey", {16, 25}, 2, 12},
};

constexpr int kSwatchSize = 255;
constexpr int kLabelWidth = 495;
// Taller than the 240 between the two rows, so boxes one above the other overlap by 15.
constexpr int kLabelHeight = 255;

// Columns count from 1 and stand 720 apart: column 1 starts at 120, column 12 at 120 + 720 * 11 =
// 8040.
int leftOf(const Colour& c) {
    return 120 + 720 * (c.column - 1);
}
// Rows count from 1 as well: row 1 is at 240 and row 2 at 480.
int topOf(const Colour& c) {
    return 240 + 240 * (c.row - 1);
}

} // namespace

std::span<const Colour> colours() {
    return kColours;
}

// Trimming copes with captions that have one leading space and with those that have two, such as "
// Leaf".
QString colourName(const Colour& colour) {
    return QString::fromLatin1(colour.caption).trimmed();
}

// Only a colour with a petNameText differs between the targets: Ivory gives "--" for a pet's name
// but characters 16 and 3 for the script. A null petNameText falls through to the code, so Red
// gives 16 and 23 for both.
QString insertedText(const Colour& colour, ColourTarget target) {
    if (target == ColourTarget::PetName && colour.petNameText)
        return QString::fromLatin1(colour.petNameText);
    return colour.code.text();
}

// Red, at row 1 and column 1, gets 120, 240, 255, 255.
TwipsRect swatchRect(const Colour& colour) {
    return {leftOf(colour), topOf(colour), kSwatchSize, kSwatchSize};
}

// The label starts 240 to the right of its swatch's left edge, on the same top. As the swatch is
// 255 wide, the two overlap by 15: Red's label gets 360, 240, 495, 255.
TwipsRect labelRect(const Colour& colour) {
    return {leftOf(colour) + 240, topOf(colour), kLabelWidth, kLabelHeight};
}

} // namespace colourcodes
