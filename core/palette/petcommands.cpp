// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/palette.h"

#include "core/game/gamecommands.h"
#include "core/game/names.h"

namespace palette {

namespace {

// Each appends "/pet ", the Pet Name box's name and a space when one is typed, then its verb.
constexpr Control petButton(const char* name, const char* caption, int left, int top,
                            const char* verb, const char* does) {
    return button(name, caption, {left, top, 1095, 255}, Action::PetCommand, verb, does);
}

// Without a name in Pet Name the command goes to every pet.
constexpr Control kControls[] = {
    petButton("cmdAttack", "Attack", 120, 240, "attack", gamecommands::sentence("pet attack")),
    petButton("cmdFollow", "Follow", 120, 480, "follow", gamecommands::sentence("pet follow")),
    petButton("cmdBehind", "Behind", 120, 720, "behind", gamecommands::sentence("pet behind")),
    petButton("cmdGuard", "Guard", 120, 960, "guard", gamecommands::sentence("pet guard")),
    petButton("cmdHeal", "Heal", 120, 1200, "heal", gamecommands::sentence("pet heal")),
    petButton("cmdTerminate", "Terminate", 120, 1440, "terminate",
              gamecommands::sentence("pet terminate")),
    petButton("cmdWait", "Wait", 1200, 480, "wait", gamecommands::sentence("pet wait")),
    petButton("cmdReport", "Report", 1200, 720, "report", gamecommands::sentence("pet report")),
    petButton("cmdChat", "Chat", 1200, 960, "chat \"msg\"", "Makes your pet say \"msg\" aloud."),
    petButton("cmdPetFree", "Free Pet", 1200, 1200, "free", gamecommands::sentence("pet free")),
    petButton("cmdSocial", "Social", 1200, 1440, "social <emote>",
              gamecommands::sentence("pet social")),
};

} // namespace

const Group kPetCommands = {names::kPetCommandsFrame, kControls};

} // namespace palette
