// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/twips.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

// The game's colour mark-up: each colour is one or two control characters placed before the text
// they colour. The swatches insert them into the script or into a pet's new name.
namespace colourcodes {

// A colour code: one or two characters between 1 and 31.
class ColourCode {
public:
    constexpr ColourCode(char16_t only)
        : chars_{only, 0}
        , length_(1) {}
    constexpr ColourCode(char16_t first, char16_t second)
        : chars_{first, second}
        , length_(2) {}

    constexpr QStringView chars() const { return QStringView(chars_.data(), length_); }
    QString text() const { return chars().toString(); }

private:
    std::array<char16_t, 2> chars_;
    qsizetype length_;
};

// One swatch with its name label. The swatches stand in two rows of twelve.
struct Colour {
    const char* swatch; // the swatch's control name
    std::uint32_t rgb;  // 0xRRGGBB
    const char* label;  // the name label's control name
    const char* caption;
    ColourCode code;
    int row;    // 1 or 2
    int column; // 1 to 12
    // What the swatch adds to a new pet name, when that is not its code.
    const char* petNameText = nullptr;
};

// The 24 colours, row by row.
std::span<const Colour> colours();

// Where a swatch's click adds its text: to the script, or to the end of the New Pet Name box.
enum class ColourTarget { Script, PetName };

QString insertedText(const Colour& colour, ColourTarget target);

// The colour's name as its label shows it, without the label's leading spaces: "Red", "Sky".
QString colourName(const Colour& colour);

// The places of a swatch and of its name label, in the frame "Colors".
TwipsRect swatchRect(const Colour& colour);
TwipsRect labelRect(const Colour& colour);

} // namespace colourcodes
