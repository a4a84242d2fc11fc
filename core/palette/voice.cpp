// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/palette.h"

#include "core/game/gamecommands.h"
#include "core/game/names.h"

namespace palette {

namespace {

// Builds the column of "/voice" command buttons for one panel. voiceButton fixes the left edge,
// the size and the CommandLine action, so a row gives just its top, its text and its sentence, and
// a click appends the text with a line end.
constexpr Control voiceButton(const char* name, const char* caption, int top, const char* text,
                              const char* does) {
    return button(name, caption, {120, top, 2055, 255}, Action::CommandLine, text, does);
}

// Tops are 360 apart, except that No follows Yes by 240.
constexpr Control kControls[] = {
    voiceButton("cmdVHelp", "Help", 240, "/voice help", gamecommands::sentence("voice help")),
    voiceButton("cmdVHeal", "Heal", 600, "/voice heal", gamecommands::sentence("voice heal")),
    voiceButton("cmdVRun", "Run", 960, "/voice run", gamecommands::sentence("voice run")),
    voiceButton("cmdVYes", "Yes", 1320, "/voice yes", gamecommands::sentence("voice yes")),
    voiceButton("cmdVNo", "No", 1560, "/voice no", gamecommands::sentence("voice no")),
    voiceButton("cmdVInc", "Inc", 1920, "/voice inc", gamecommands::sentence("voice inc")),
};

} // namespace

const Group kVoiceCommands = {names::kVoicePanel, kControls};

} // namespace palette
