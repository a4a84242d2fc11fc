// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/names.h"
#include "core/palette/palette.h"

namespace palette {

namespace {

using A = Action;

// Beyond the window's right edge: hidden, passed over by the Tab key, reached only through the
// command finder. "Log Chat to File" stays disabled for the whole run.
constexpr Control kControls[] = {
    disabled(button("cmdLogChat", "Log Chat to File", {10080, 3000, 1815, 255}, A::CommandLine,
                    "/log",
                    "Nothing: the game has no such command. The game logs a chat window once "
                    "\"Log messages\" is ticked for it: in Chat Configuration, right-click the "
                    "window in the Chat Windows list.")),
    button("Command1", "Curent Targ. Attacking", {10080, 3720, 1815, 255}, A::InlineToken, "%f ",
           "Becomes the name of whoever you are fighting."),
    button(names::kCharacterNameButton, "Charater Name", {10080, 3240, 1815, 255}, A::InlineToken,
           "%m ", "Becomes your own character's name."),
    button("cmdTargetName", "Target's Name", {10080, 3480, 1815, 255}, A::InlineToken, "%t ",
           "Becomes the name of whoever you have selected."),
};

} // namespace

const Group kOffScreenButtons = {nullptr, kControls};

} // namespace palette
