#pragma once

#include <QString>
#include <QStringView>

#include <span>
#include <string_view>

// The game's chat commands as the game reads a script's lines: the word after the slash (and,
// for the commands whose second word picks what they do, that word too), what kind of line it
// makes, one sentence on what it does, and whether others hear it in a public channel, where
// the game's flood protection counts it. The palette's buttons take their sentences from here,
// the run preview its kinds and sentences, and the status bar the names a script must not take.
// The emotes have a table of their own (palette/emotes.h).
namespace gamecommands {

enum class Kind {
    Say,       // said aloud nearby
    Shout,     // shouted, heard farther away
    Whisper,   // whispered, heard close by
    Act,       // your name and the text, as an action
    Tell,      // to one player, named first
    Reply,     // to the last player who sent a tell
    OrgChat,   // in the organisation's chat
    TeamChat,  // in the team's chat
    GroupChat, // in the chat group named first
    Pet,       // an order to pets
    Delay,     // waits the milliseconds that follow
    RunScript, // runs the script named after it
    Other,     // anything else the game does at once
};

struct Command {
    // The command word, in lower case, and for a command whose second word picks what it does,
    // a blank and that word: "say", "org create". The game compares them in any case.
    std::string_view words;
    Kind kind;
    // One sentence on what a line of it does; placeholders in angle brackets stand where the
    // palette writes them and the player types a name or a text.
    const char* does;
    bool publicChat = false;
};

// clang-format off
inline constexpr Command kCommands[] = {
    // Chat. "/say", "/s", "/w", "/me", "/tell", "/r" and "/g" are the palette's; the longer names
    // and "/v" are the same commands as the game's command table holds them.
    {"say", Kind::Say, "Says \"msg\" aloud to everyone nearby, quotation marks included.", true},
    {"v", Kind::Say, "Says the rest of the line aloud to everyone nearby.", true},
    {"s", Kind::Shout, "Shouts \"msg\": heard farther away than speech.", true},
    {"shout", Kind::Shout, "Shouts the rest of the line: heard farther away than speech.", true},
    {"w", Kind::Whisper, "Whispers \"msg\": heard only close by.", true},
    {"whisper", Kind::Whisper, "Whispers the rest of the line: heard only close by.", true},
    {"me", Kind::Act, "Shows your name followed by the text to everyone nearby, as an action.", true},
    {"tell", Kind::Tell, "Sends msg privately to <name>."},
    {"r", Kind::Reply, "Sends msg privately to the last player who sent you a tell."},
    {"reply", Kind::Reply, "Sends the rest of the line privately to the last player who sent you a tell."},
    {"o", Kind::OrgChat, "Says the rest of the line in your organisation's chat.", true},
    {"t", Kind::TeamChat, "Says the rest of the line in your team's chat.", true},
    {"g", Kind::GroupChat, "Says the rest of the line in the chat group named first.", true},
    {"group", Kind::GroupChat, "Says the rest of the line in the chat group named first.", true},
    {"afk", Kind::Other, "Marks you away from the keyboard, or back again."},
    {"invite", Kind::Other, "Invites <nick> into your private chat channel."},
    {"kick", Kind::Other, "Removes <nick> from your private chat channel."},
    {"cc addbuddy", Kind::Other, "Adds <name> to your buddy list."},
    {"cc rembuddy", Kind::Other, "Removes <name> from your buddy list."},
    {"cc", Kind::Other, "Sends a buddy list command to the chat server."},
    {"ignore", Kind::Other, "Ignores the player whose name you type after it: you no longer see what they say."},
    {"petition", Kind::Other, "Sends <message> to the game masters as a petition for help."},

    // Scripts.
    {"delay", Kind::Delay, "Waits the milliseconds that follow before the next line."},
    {"script", Kind::RunScript, "Runs the script whose file name follows."},
    {"macro", Kind::Other, "Makes a macro for the hot bar from the name and the command that follow."},

    // The system.
    {"camp", Kind::Other, "Logs out safely where you stand."},
    {"played", Kind::Other, "Shows how long this character has been played."},
    {"quit", Kind::Other, "Quits the game."},
    {"terminate", Kind::Other, "Kills your own character."},
    {"follow", Kind::Other, "Makes you follow your current target."},
    {"selectself", Kind::Other, "Selects your own character."},
    {"viewdist", Kind::Other, "Sets how far you see, in percent."},
    {"chardist", Kind::Other, "Sets how far characters are shown, from 5 to 80."},
    {"char&viewdist", Kind::Other, "Sets the character distance and the view distance at once, in that order."},

    // Voice.
    {"voice help", Kind::Other, "Your character calls out for help."},
    {"voice heal", Kind::Other, "Your character calls out for healing."},
    {"voice run", Kind::Other, "Your character calls out to run."},
    {"voice yes", Kind::Other, "Your character says yes aloud."},
    {"voice no", Kind::Other, "Your character says no aloud."},
    {"voice inc", Kind::Other, "Your character calls out that enemies are incoming."},
    {"voice", Kind::Other, "Your character calls out the word that follows."},

    // The organisation.
    {"org create", Kind::Other, "Founds an organisation named <name>."},
    {"org governingform", Kind::Other, "Sets your organisation's form of government to <form>."},
    {"org objective", Kind::Other, "Sets your organisation's objective to <text>."},
    {"org invite", Kind::Other, "Invites <target> to join your organisation."},
    {"org promote", Kind::Other, "Raises <target> one rank in your organisation."},
    {"org ranks", Kind::Other, "Lists your organisation's ranks in the chat window."},
    {"org leave", Kind::Other, "Leaves your organisation."},
    {"org name", Kind::Other, "Renames your organisation to <name>."},
    {"org history", Kind::Other, "Replaces your organisation's history with <text>."},
    {"org description", Kind::Other, "Replaces your organisation's description with <text>."},
    {"org kick", Kind::Other, "Removes <name of player> from your organisation."},
    {"org demote", Kind::Other, "Lowers <target> one rank in your organisation."},
    {"org info", Kind::Other, "Shows what is known of <target>'s organisation."},
    {"org disband", Kind::Other, "Disbands your organisation for good."},
    {"org", Kind::Other, "Sends an organisation command."},

    // Pets: the order is the last word, or the word before a name, a text or an emote.
    {"pet attack", Kind::Pet, "Sends your pet to attack your target."},
    {"pet follow", Kind::Pet, "Makes your pet follow you."},
    {"pet behind", Kind::Pet, "Sends your pet behind your target to attack."},
    {"pet guard", Kind::Pet, "Makes your pet guard you."},
    {"pet heal", Kind::Pet, "Makes your healing pet heal you."},
    {"pet terminate", Kind::Pet, "Dismisses your pet for good."},
    {"pet wait", Kind::Pet, "Makes your pet stay where it stands."},
    {"pet report", Kind::Pet, "Makes your pet report how it stands."},
    {"pet chat", Kind::Pet, "Makes your pet say \"msg\" aloud."},
    {"pet free", Kind::Pet, "Frees your pet from its orders: it acts on its own."},
    {"pet social", Kind::Pet, "Makes your pet play <emote>, such as bow."},
    {"pet rename", Kind::Pet, "Gives your pet the name that follows."},
    {"pet", Kind::Pet, "Gives your pets an order."},
};
// clang-format on

// The command of a line's words: the first word after the slash, and the word after it for the
// commands that read it; case does not matter. The first word alone finds the command without
// a second word when none of its forms has that second word. Null when the game has no such
// command.
const Command* find(QStringView word, QStringView second = {});

// The sentence of a command of the table, for the palette's tables: naming a command the table
// does not have stops the build.
consteval const char* sentence(std::string_view words) {
    for (const Command& c : kCommands) {
        if (c.words == words)
            return c.does;
    }
    throw "not a command of the game's table";
}

// Every command of the table.
inline std::span<const Command> commands() {
    return kCommands;
}

} // namespace gamecommands
