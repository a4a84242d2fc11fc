// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/palette.h"

#include "core/game/gamecommands.h"
#include "core/game/names.h"

namespace palette {

namespace {

// Builds the table of "/org" commands that the palette shows in one panel. Each row goes through
// orgButton, which fixes the size and the CommandLine action, so a click appends the row's text
// and then a line end. Placeholders such as "<name>" are part of that text and go into the script
// as they stand, for the player to fill. Each tooltip sentence is looked up by the command without
// its slash or placeholder, and the finished table leaves the file as a Group.
constexpr Control orgButton(const char* name, const char* caption, int left, int top,
                            const char* text, const char* does) {
    return button(name, caption, {left, top, 975, 255}, Action::CommandLine, text, does);
}

// Row order is focus order: down the left column at 120, then down the right one at 1200. A button
// at 120 is 975 wide and ends at 1095, which leaves 105 between the columns. Leave and Disband
// stand 360 below the row above instead of 240, which sets them apart.
constexpr Control kControls[] = {
    orgButton("cmdOrgCreate", "Create", 120, 240, "/org create <name>",
              gamecommands::sentence("org create")),
    orgButton("cmdOrgDep", "Department", 120, 480, "/org governingform <form>",
              gamecommands::sentence("org governingform")),
    orgButton("cmdOrgObj", "Objective", 120, 720, "/org objective <text>",
              gamecommands::sentence("org objective")),
    orgButton("cmdOrgInvite", "Invite", 120, 960, "/org invite <target>",
              gamecommands::sentence("org invite")),
    orgButton("cmdOrgPromote", "Promote", 120, 1200, "/org promote <target>",
              gamecommands::sentence("org promote")),
    orgButton("cmdOrgRanks", "List Ranks", 120, 1440, "/org ranks",
              gamecommands::sentence("org ranks")),
    orgButton("cmdOrgLeave", "Leave", 120, 1800, "/org leave", gamecommands::sentence("org leave")),
    orgButton("cmdOrgName", "Name", 1200, 240, "/org name <name>",
              gamecommands::sentence("org name")),
    orgButton("cmdOrgHist", "History", 1200, 480, "/org history <text>",
              gamecommands::sentence("org history")),
    orgButton("cmdOrgDisc", "Discription", 1200, 720, "/org description <text>",
              gamecommands::sentence("org description")),
    orgButton("cmdOrgKick", "Kick", 1200, 960, "/org kick <name of player>",
              gamecommands::sentence("org kick")),
    orgButton("cmdOrgDemote", "Demote", 1200, 1200, "/org demote <target>",
              gamecommands::sentence("org demote")),
    orgButton("cmdOrgInfo", "Info", 1200, 1440, "/org info <target>",
              gamecommands::sentence("org info")),
    orgButton("cmdOrgDisband", "Disband", 1200, 1800, "/org disband",
              gamecommands::sentence("org disband")),
};

} // namespace

// The span takes its length from the array, so a new row needs no count changed.
const Group kOrganisationCommands = {names::kOrgPanel, kControls};

} // namespace palette
