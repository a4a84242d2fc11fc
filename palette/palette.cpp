#include "palette/palette.h"

#include <array>

namespace palette {

std::span<const Group> groups() {
    // The loose buttons come first so that the two beyond the window's right edge follow the
    // script box in the tab order.
    static const std::array all = {
        kLooseTargetButtons, kDelay,         kEnter,     kChatCommands,  kOrganisationCommands,
        kSystemCommands,     kVoiceCommands, kTargeting, kChatVariables, kPetCommands,
    };
    return all;
}

} // namespace palette
