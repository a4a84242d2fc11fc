// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/palette.h"

#include "core/game/gamecommands.h"
#include "core/game/names.h"

namespace palette {

namespace {

using A = Action;

// The first three insert a token and a blank and stay on the current line, while Target Self
// writes a whole line and ends it. The same three tokens stand in kOffScreenButtons too, so a
// change to one belongs in both tables.
constexpr Control kFrameControls[] = {
    button("cmdChrName", "Charater Name", {120, 240, 1575, 255}, A::InlineToken, "%m ",
           "Becomes your own character's name."),
    button("cmdCurSel", "Current Selection", {120, 480, 1575, 255}, A::InlineToken, "%t ",
           "Becomes the name of whoever you have selected."),
    button("cmdTarget", "Fighting Target", {120, 720, 1575, 255}, A::InlineToken, "%f ",
           "Becomes the name of whoever you are fighting."),
    button("cmdTargetSelf", "Target Self", {120, 960, 1575, 255}, A::CommandLine, "/selectself",
           gamecommands::sentence("selectself")),
};

} // namespace

// The frame name decides which widget holds these buttons.
const Group kTargeting = {names::kTargetingFrame, kFrameControls};

} // namespace palette
