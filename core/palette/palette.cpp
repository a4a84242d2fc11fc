// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/palette.h"

#include <array>

namespace palette {

std::span<const Group> groups() {
    // The buttons beyond the window's right edge come first, so that they follow the script box
    // in the tab order.
    static const std::array all = {
        kOffScreenButtons, kDelay,         kEnter,     kChatCommands,  kOrganisationCommands,
        kSystemCommands,   kVoiceCommands, kTargeting, kChatVariables, kPetCommands,
    };
    return all;
}

} // namespace palette
