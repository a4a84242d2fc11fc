// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/palette.h"

#include "core/game/gamecommands.h"
#include "core/game/names.h"

namespace palette {

namespace {

using A = Action;

// Row order is focus order, so each text box follows the button that reads it. The name given to
// readsBox must match the one given to textBox, as it is the link between the two. The BoxCommand
// texts end in a blank because the box's text is joined straight on: "40 100" in the last box
// gives "/char&viewdist 40 100". The "&&" in that button's caption shows as one "&", while the
// command text is no caption and holds a single one. OnNew::Keep lets the distances typed survive
// File > New. The wrappers, such as readsBox and accessibleAs, each return a changed copy of the
// control, so they can be nested in one row.
constexpr Control kControls[] = {
    button("cmdSysMacro", "Macro", {120, 240, 975, 255}, A::CommandLine, "/macro <name> <command>",
           gamecommands::sentence("macro")),
    button("cmdSysCamp", "Lay Camp", {1200, 240, 1095, 255}, A::CommandLine, "/camp",
           gamecommands::sentence("camp")),
    button("cmdSysPlayTime", "Char Age", {120, 480, 975, 255}, A::CommandLine, "/played",
           gamecommands::sentence("played")),
    button("cmdSysQuit", "Quit Game", {1200, 480, 1095, 255}, A::CommandLine, "/quit",
           gamecommands::sentence("quit")),
    button("cmdSysSuiside", "Suicide", {120, 720, 975, 255}, A::CommandLine, "/terminate",
           gamecommands::sentence("terminate")),
    button("cmdSysFollow", "Follow Target", {1200, 720, 1095, 255}, A::CommandLine, "/follow",
           gamecommands::sentence("follow")),
    // The distance commands take their box's text as typed: not trimmed, not checked.
    readsBox("txtSysViewDist",
             button("cmdSysView", "View Distance", {120, 1080, 1455, 255}, A::BoxCommand,
                    "/viewdist ", "Sets how far you see, in percent, to the number in the box.")),
    accessibleAs("Viewing distance",
                 textBox("txtSysViewDist", {1680, 1080, 615, 285}, "", OnNew::Keep)),
    readsBox("txtSysCharDist",
             button("cmdSysCharDist", "Char. View Dist.", {120, 1440, 1455, 255}, A::BoxCommand,
                    "/chardist ",
                    "Sets how far characters are shown, from 5 to 80, to the number in the box.")),
    accessibleAs("Character viewing distance",
                 textBox("txtSysCharDist", {1680, 1440, 615, 285}, "", OnNew::Keep)),
    readsBox("txtSysCaV",
             button("cmdSysCV", "Char && View Dist.", {120, 1800, 1455, 255}, A::BoxCommand,
                    "/char&viewdist ",
                    "Sets the character distance and the view distance at once: the box takes two "
                    "numbers, character distance then view distance, such as 40 100.")),
    tipped("Two numbers: the character distance, then the view distance, such as 40 100.",
           accessibleAs("Character distance and viewing distance, two numbers",
                        textBox("txtSysCaV", {1680, 1800, 615, 285}, "", OnNew::Keep))),
};

} // namespace

// The boxes and the buttons that read them must stay in this one group, since a button looks for
// its box in its own frame.
const Group kSystemCommands = {names::kSystemPanel, kControls};

} // namespace palette
