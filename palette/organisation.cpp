#include "palette/palette.h"

#include "common/names.h"

namespace palette {

namespace {

constexpr Control orgButton(const char* name, const char* caption, int left, int top,
                            const char* text) {
    return button(name, caption, {left, top, 975, 255}, Action::CommandLine, text);
}

constexpr Control kControls[] = {
    orgButton("cmdOrgCreate", "Create", 120, 240, "/org create <name>"),
    orgButton("cmdOrgDep", "Department", 120, 480, "/org governingform <form>"),
    orgButton("cmdOrgObj", "Objective", 120, 720, "/org objective <text>"),
    orgButton("cmdOrgInvite", "Invite", 120, 960, "/org invite <target>"),
    orgButton("cmdOrgPromote", "Promote", 120, 1200, "/org promote <target>"),
    orgButton("cmdOrgRanks", "List Ranks", 120, 1440, "/org ranks"),
    orgButton("cmdOrgLeave", "Leave", 120, 1800, "/org leave "),
    orgButton("cmdOrgName", "Name", 1200, 240, "/org name"),
    orgButton("cmdOrgHist", "History", 1200, 480, "/org history <text>"),
    orgButton("cmdOrgDisc", "Discription", 1200, 720, "/org description <text>"),
    orgButton("cmdOrgKick", "Kick", 1200, 960, "/org kick <name of player>"),
    orgButton("cmdOrgDemote", "Demote", 1200, 1200, "/org demote <target>"),
    orgButton("cmdOrgInfo", "Info", 1200, 1440, "/org info <target>"),
    orgButton("cmdOrgDisband", "Disband", 1200, 1800, "/org disband"),
};

} // namespace

const Group kOrganisationCommands = {names::kOrgPanel, kControls};

} // namespace palette
