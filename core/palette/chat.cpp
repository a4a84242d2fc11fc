// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/chat.h"

#include "core/palette/palette.h"

#include "core/game/gamecommands.h"
#include "core/game/insertion.h"
#include "core/game/names.h"

namespace palette {

namespace {

using A = Action;

// Lays out the chat commands as a constant table and builds the one command that depends on typed
// text. Most buttons carry their whole command here, with words such as "msg" or <name> that
// scriptmarks::placeholders() recognises as blanks to type over. The group button has an empty
// text instead, because its command needs the name in txtGroup; groupChatCommand() makes that
// command from a group name. The name given to readsBox() must stay the same as the text box's
// own. Since the table is constexpr, the gamecommands::sentence() calls in it must be constant
// expressions too.
constexpr Control kControls[] = {
    button("cmdChatSay", "Say", {120, 360, 615, 255}, A::CommandLine, "/say \"msg\"",
           "Says \"msg\" aloud to everyone nearby, quotation marks included."),
    button("cmdChatShout", "Shout", {120, 600, 615, 255}, A::CommandLine, "/s \"msg\"",
           "Shouts \"msg\": heard farther away than speech."),
    button("cmsChatWisper", "Wisper", {120, 840, 615, 255}, A::CommandLine, "/w \"msg\"",
           "Whispers \"msg\": heard only close by."),
    button("cmdChatTell", "Tell", {120, 1080, 615, 255}, A::CommandLine, "/tell <name> \"msg\"",
           "Sends msg privately to <name>."),
    button("cmdChatReply", "Reply", {120, 1320, 615, 255}, A::CommandLine, "/r \"msg\"",
           "Sends msg privately to the last player who sent you a tell."),
    button("cmdChatEmote", "Emote", {120, 1680, 615, 255}, A::CommandLine, "/me \"Emote\"",
           "Shows your name followed by the text to everyone nearby, as an action."),
    button("cmdChatAfk", "Toggle AFK", {840, 360, 1815, 255}, A::CommandLine, "/afk",
           gamecommands::sentence("afk")),
    button("cmdChatInvite", "Invite Conf", {840, 720, 975, 255}, A::CommandLine, "/invite <nick>",
           gamecommands::sentence("invite")),
    button("cmdChatKick", "Conf Kick", {1800, 720, 855, 255}, A::CommandLine, "/kick <nick>",
           gamecommands::sentence("kick")),
    readsBox("txtGroup", button("cmdChatGroup", "Group Chat", {840, 960, 1815, 255}, A::GroupChat,
                                "", "Says \"msg\" in the chat group named in the box below.")),
    label("Label2", "Group", {840, 1200, 495, 255}),
    accessibleAs("Group", textBox("txtGroup", {1320, 1200, 1335, 285})),
    button("cmdSwChat", "Switch Chat Cannel", {840, 1560, 1815, 255}, A::None, "",
           "Adds nothing: the game switches channels in its chat window."),
    label("Label1", "Channel", {840, 1800, 615, 255}),
    // Nothing reads the channel box.
    accessibleAs("Channel", textBox("txtChName", {1440, 1800, 1215, 285})),
    button("cmdChatABuddy", "Add Buddy", {2760, 360, 1095, 255}, A::CommandLine,
           "/cc addbuddy <name>", gamecommands::sentence("cc addbuddy")),
    button("cmdChatRBuddy", "Delet Buddy", {2760, 600, 1095, 255}, A::CommandLine,
           "/cc rembuddy <name>", gamecommands::sentence("cc rembuddy")),
    button("cmdCQBuddy", "Clear ? List", {2760, 840, 1095, 255}, A::CommandLine, "/cc rembuddy ?",
           "Clears the entries shown as \"?\" from your buddy list."),
    button("cmdChatIgnore", "Ignore", {2760, 1200, 1095, 255}, A::CommandLine, "/ignore ",
           gamecommands::sentence("ignore")),
    button("cmdPetGM", "Petition GM", {2760, 1800, 1095, 255}, A::CommandLine,
           "/petition <message>", gamecommands::sentence("petition")),
};

} // namespace

// Ties the table to its frame through the shared name in names.h, so that a lookup by that
// constant and this group agree.
const Group kChatCommands = {names::kChatCommandsFrame, kControls};

QString groupChatCommand(QStringView group) {
    // With no name, a blank stands in its place. It skips quotedName(), which would see the space
    // in <group name> and put quotation marks around the brackets.
    if (group.isEmpty())
        return QStringLiteral("/g <group name> \"msg\"");
    // Raiders gives /g Raiders "msg", and Night Watch gives /g "Night Watch" "msg". The result has
    // no line end, so isCommandLines() is false for it until one is added.
    return QStringLiteral("/g ") + insertion::quotedName(group) + QStringLiteral(" \"msg\"");
}

} // namespace palette
