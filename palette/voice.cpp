/*
 * Lists the voice commands as one column of command-line buttons, equal in size, and publishes
 * them with their frame as one group.
 */
#include "palette/palette.h"

#include "common/names.h"

namespace palette {

namespace {

constexpr Control voiceButton(const char* name, const char* caption, int top, const char* text,
                              const char* does) {
    return button(name, caption, {120, top, 2055, 255}, Action::CommandLine, text, does);
}

// Tops step by 360, except that No follows Yes by 240, which sets the two together as a pair: 1320
// + 255 = 1575 reaches just past 1560.
constexpr Control kControls[] = {
    voiceButton("cmdVHelp", "Help", 240, "/voice help", "Your character calls out for help."),
    voiceButton("cmdVHeal", "Heal", 600, "/voice heal", "Your character calls out for healing."),
    voiceButton("cmdVRun", "Run", 960, "/voice run", "Your character calls out to run."),
    voiceButton("cmdVYes", "Yes", 1320, "/voice yes", "Your character says yes aloud."),
    voiceButton("cmdVNo", "No", 1560, "/voice no", "Your character says no aloud."),
    voiceButton("cmdVInc", "Inc", 1920, "/voice inc",
                "Your character calls out that enemies are incoming."),
};

} // namespace

const Group kVoiceCommands = {names::kVoicePanel, kControls};

} // namespace palette
