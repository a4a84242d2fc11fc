#include "palette/palette.h"

#include "common/controlmap.h"

#include <QLineEdit>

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

void resetBoxes(const ControlMap& palette) {
    for (const Group& group : groups()) {
        for (const Control& c : group.controls) {
            if (c.kind == Kind::TextBox && c.onNew == OnNew::Reset)
                palette.get<QLineEdit>(c.name)->setText(QString::fromLatin1(c.caption));
        }
    }
}

} // namespace palette
