#include "palette/palette.h"

#include "common/names.h"

namespace palette {

namespace {

// Each appends "/pet ", the Pet Name box's name and a space when one is typed, then its verb.
constexpr Control petButton(const char* name, const char* caption, int left, int top,
                            const char* verb) {
    return button(name, caption, {left, top, 1095, 255}, Action::PetCommand, verb);
}

constexpr Control kControls[] = {
    petButton("cmdAttack", "Attack", 120, 240, "attack "),
    petButton("cmdFollow", "Follow", 120, 480, "follow "),
    petButton("cmdBehind", "Behind", 120, 720, "behind "),
    petButton("cmdGuard", "Guard", 120, 960, "guard "),
    petButton("cmdHeal", "Heal", 120, 1200, "heal "),
    petButton("cmdTerminate", "Terminate", 120, 1440, "terminate "),
    petButton("cmdWait", "Wait", 1200, 480, "wait "),
    petButton("cmdReport", "Report", 1200, 720, "report "),
    petButton("cmdChat", "Chat", 1200, 960, "chat \"msg\""),
    petButton("cmdPetFree", "Free Pet", 1200, 1200, "free "),
    petButton("cmdSocial", "Social", 1200, 1440, "social "),
};

} // namespace

const Group kPetCommands = {names::kPetCommandsFrame, kControls};

} // namespace palette
