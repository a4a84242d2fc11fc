/*
 * Lays out the organisation buttons as a constant table in two columns and publishes it as one
 * group. The helper gives every button the same size and the command-line action, so a row states
 * just its place, texts and description. The palette builder walks the rows in order to make the
 * buttons, then finds each again by its name to connect the click, so names must stay distinct
 * within the group.
 */
#include "palette/palette.h"

#include "common/names.h"

namespace palette {

namespace {

constexpr Control orgButton(const char* name, const char* caption, int left, int top,
                            const char* text, const char* does) {
    // A width of 975 leaves a gap of 105 between the columns at 120 and 1200: 120 + 975 = 1095.
    return button(name, caption, {left, top, 975, 255}, Action::CommandLine, text, does);
}

// Words in angle brackets are part of the command text; nothing here fills them in. Leave and
// Disband stand 360 below the row above them, where the other rows step by 240.
constexpr Control kControls[] = {
    orgButton("cmdOrgCreate", "Create", 120, 240, "/org create <name>",
              "Founds an organisation named <name>."),
    orgButton("cmdOrgDep", "Department", 120, 480, "/org governingform <form>",
              "Sets your organisation's form of government to <form>."),
    orgButton("cmdOrgObj", "Objective", 120, 720, "/org objective <text>",
              "Sets your organisation's objective to <text>."),
    orgButton("cmdOrgInvite", "Invite", 120, 960, "/org invite <target>",
              "Invites <target> to join your organisation."),
    orgButton("cmdOrgPromote", "Promote", 120, 1200, "/org promote <target>",
              "Raises <target> one rank in your organisation."),
    orgButton("cmdOrgRanks", "List Ranks", 120, 1440, "/org ranks",
              "Lists your organisation's ranks in the chat window."),
    orgButton("cmdOrgLeave", "Leave", 120, 1800, "/org leave", "Leaves your organisation."),
    orgButton("cmdOrgName", "Name", 1200, 240, "/org name <name>",
              "Renames your organisation to <name>."),
    orgButton("cmdOrgHist", "History", 1200, 480, "/org history <text>",
              "Replaces your organisation's history with <text>."),
    orgButton("cmdOrgDisc", "Discription", 1200, 720, "/org description <text>",
              "Replaces your organisation's description with <text>."),
    orgButton("cmdOrgKick", "Kick", 1200, 960, "/org kick <name of player>",
              "Removes <name of player> from your organisation."),
    orgButton("cmdOrgDemote", "Demote", 1200, 1200, "/org demote <target>",
              "Lowers <target> one rank in your organisation."),
    orgButton("cmdOrgInfo", "Info", 1200, 1440, "/org info <target>",
              "Shows what is known of <target>'s organisation."),
    orgButton("cmdOrgDisband", "Disband", 1200, 1800, "/org disband",
              "Disbands your organisation for good."),
};

} // namespace

const Group kOrganisationCommands = {names::kOrgPanel, kControls};

} // namespace palette
