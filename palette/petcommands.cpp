#include "palette/palette.h"

#include "common/names.h"

namespace palette {

namespace {

// Each appends "/pet ", the Pet Name box's name and a space when one is typed, then its verb.
constexpr Control petButton(const char* name, const char* caption, int left, int top,
                            const char* verb, const char* does) {
    return button(name, caption, {left, top, 1095, 255}, Action::PetCommand, verb, does);
}

// Without a name in Pet Name the command goes to every pet.
constexpr Control kControls[] = {
    petButton("cmdAttack", "Attack", 120, 240, "attack", "Sends your pet to attack your target."),
    petButton("cmdFollow", "Follow", 120, 480, "follow", "Makes your pet follow you."),
    petButton("cmdBehind", "Behind", 120, 720, "behind",
              "Sends your pet behind your target to attack."),
    petButton("cmdGuard", "Guard", 120, 960, "guard", "Makes your pet guard you."),
    petButton("cmdHeal", "Heal", 120, 1200, "heal", "Makes your healing pet heal you."),
    petButton("cmdTerminate", "Terminate", 120, 1440, "terminate", "Dismisses your pet for good."),
    petButton("cmdWait", "Wait", 1200, 480, "wait", "Makes your pet stay where it stands."),
    petButton("cmdReport", "Report", 1200, 720, "report", "Makes your pet report how it stands."),
    petButton("cmdChat", "Chat", 1200, 960, "chat \"msg\"", "Makes your pet say \"msg\" aloud."),
    petButton("cmdPetFree", "Free Pet", 1200, 1200, "free",
              "Frees your pet from its orders: it acts on its own."),
    petButton("cmdSocial", "Social", 1200, 1440, "social <emote>",
              "Makes your pet play <emote>, such as bow."),
};

} // namespace

const Group kPetCommands = {names::kPetCommandsFrame, kControls};

} // namespace palette
