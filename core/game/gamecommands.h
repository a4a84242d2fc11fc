// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <span>
#include <string_view>

// The game's chat commands as the game reads a script's lines: the word after the slash (and,
// for the commands whose second word picks what they do, that word too), what kind of line it
// makes, what a player writes to use it, one sentence on what it does, and whether others hear it
// in a public channel, where the game's flood protection counts it. It holds every command the
// game's chat registers, the ones of its staff too. The palette's buttons take their sentences
// from here, the run preview its kinds and sentences, the command finder the commands that have
// no button, and the status bar the names a script must not take. The emotes, each a command of
// its own, have a table of their own (common/emotes.h).
namespace gamecommands {

enum class Kind : unsigned char {
    Say,       // said aloud nearby
    Shout,     // shouted, heard farther away
    Whisper,   // whispered, heard close by
    Act,       // your name and the text, as an action
    Tell,      // to one player, named first
    Reply,     // to the last player who sent a tell
    OrgChat,   // in the organisation's chat
    TeamChat,  // in the team's chat
    GroupChat, // in the chat group named first
    OwnText,   // shown to the player alone: /text, /messagebox
    Emote,     // the emote named after it
    Pet,       // an order to pets
    Delay,     // waits the milliseconds that follow
    RunScript, // runs the script named after it
    Other,     // anything else the game does at once
};

// Who the game lets use a command.
enum class Use : unsigned char {
    Everyone,
    Staff, // the game's masters and developers: the game refuses it to players or has no use
           // for it in a player's script
};

struct Command {
    // The command word, in lower case, and for a command whose second word picks what it does,
    // a space and that word: "say", "org create". The game compares them in any case.
    std::string_view words;
    // What a line of it is written as, with placeholders in angle brackets where the player
    // types a name, a number or a text: "/text <text>".
    const char* writes;
    // One sentence on what a line of it does; a placeholder in angle brackets stands where the
    // line has the words it names.
    const char* does;
    Kind kind;
    bool publicChat = false;
    Use use = Use::Everyone;
};

// A command that only the game's staff may use.
constexpr Command staff(Command command) {
    command.use = Use::Staff;
    return command;
}

// clang-format off
inline constexpr Command kCommands[] = {
    // Chat. A line that starts with "/" and a space says the rest aloud too.
    {"say", "/say <text>", "Says the rest of the line aloud to everyone nearby.", Kind::Say, true},
    {"v", "/v <text>", "Says the rest of the line aloud to everyone nearby.", Kind::Say, true},
    {"s", "/s <text>", "Shouts the rest of the line: heard farther away than speech.", Kind::Shout, true},
    {"shout", "/shout <text>", "Shouts the rest of the line: heard farther away than speech.", Kind::Shout, true},
    {"w", "/w <text>", "Whispers the rest of the line: heard only close by.", Kind::Whisper, true},
    {"whisper", "/whisper <text>", "Whispers the rest of the line: heard only close by.", Kind::Whisper, true},
    {"me", "/me <text>", "Shows your name followed by the rest of the line to everyone nearby, as an action.", Kind::Act, true},
    {"tell", "/tell <name> <text>", "Sends the text after the name privately to that player; without a text, opens a tell window.", Kind::Tell},
    {"r", "/r <text>", "Sends the rest of the line privately to the last player who sent you a tell.", Kind::Reply},
    {"reply", "/reply <text>", "Sends the rest of the line privately to the last player who sent you a tell.", Kind::Reply},
    {"o", "/o <text>", "Says the rest of the line in your organisation's chat.", Kind::OrgChat, true},
    {"t", "/t <text>", "Says the rest of the line in your team's chat.", Kind::TeamChat, true},
    {"g", "/g <group> <text>", "Says the rest of the line in the chat group named first.", Kind::GroupChat, true},
    {"group", "/group <group> <text>", "Says the rest of the line in the chat group named first.", Kind::GroupChat, true},
    {"ch", "/ch <group>", "Makes this chat window send its plain lines to the chat group named.", Kind::Other},
    {"afk", "/afk", "Marks you away from the keyboard, or back again.", Kind::Other},
    {"invite", "/invite <nick>", "Invites <nick> into your private chat channel.", Kind::Other},
    {"kick", "/kick <nick>", "Removes <nick> from your private chat channel.", Kind::Other},
    {"leave", "/leave <nick>", "Leaves the private chat channel of <nick>.", Kind::Other},
    {"cc addbuddy", "/cc addbuddy <name>", "Adds <name> to your buddy list.", Kind::Other},
    {"cc rembuddy", "/cc rembuddy <name>", "Removes <name> from your buddy list.", Kind::Other},
    {"cc", "/cc <command>", "Sends a command to the chat server, such as addbuddy or rembuddy.", Kind::Other},
    {"ignore", "/ignore <name>", "Ignores the player whose name you type after it: you no longer see what they say.", Kind::Other},
    {"lft", "/lft <text>", "Marks you looking for a team, with the text; alone, switches the mark on or off.", Kind::Other},
    {"filter", "/filter add <pattern>", "Hides the chat lines a pattern matches: list, add, del, enable, disable or clear the rules. A pattern the game cannot read can make it crash.", Kind::Other},
    {"petition", "/petition <message>", "Sends <message> to the game masters as a petition for help.", Kind::Other},
    {"text", "/text <text>", "Shows the text in your own chat window: no one else sees it.", Kind::OwnText},
    {"messagebox", "/messagebox <text>", "Shows the text to you alone, in a message box with an OK button.", Kind::OwnText},
    {"emote", "/emote <emote>", "Plays the emote named, as the emote's own command does.", Kind::Emote},
    {"anim", "/anim <animation>", "Plays the animation named.", Kind::Other},

    // Scripts, macros and the game's own pages.
    {"delay", "/delay <milliseconds>", "Waits the milliseconds that follow before the next line.", Kind::Delay},
    {"script", "/script <file>", "Runs the script whose file name follows; the words after it fill %1 to %9.", Kind::RunScript},
    {"macro", "/macro <name> <command>", "Makes a macro for the hot bar from the name and the command that follow.", Kind::Other},
    {"help", "/help <topic>", "Shows the game's help on the topic in the Info window; alone, its list of topics.", Kind::Other},
    {"showfile", "/showfile <file>", "Shows an HTML file in the Info window: the file as named, else in the scripts folder's text folder, else in the game's help.", Kind::Other},
    {"tipoftheday", "/tipoftheday", "Shows the next tip of the day in the Info window; with prev, the one before.", Kind::Other},
    {"start", "/start <address>", "Opens an http:// or https:// address in your web browser, outside the game.", Kind::Other},
    {"bug", "/bug <text>", "Opens the game's bug report window with the text.", Kind::Other},
    {"funcom", "/funcom", "Shows a line about the game's makers in your chat window.", Kind::Other},
    {"version", "/version", "Shows the version of the game.", Kind::Other},

    // The game's options and windows.
    {"option", "/option <name> <value>", "Shows one of the game's options, or sets it to the value that follows.", Kind::Other},
    {"setoption", "/setoption <name> <value>", "Sets one of the game's options to the value that follows; alone, lists them.", Kind::Other},
    {"dvalue", "/dvalue <name> <value>", "Shows one of the game's stored settings, or sets it to the value that follows.", Kind::Other},
    {"open", "/open <window>", "Opens one of the game's windows, such as Inventory or Stats.", Kind::Other},
    {"close", "/close <window>", "Closes one of the game's windows; alone, every one.", Kind::Other},
    {"toggle", "/toggle <window>", "Shows one of the game's windows when it is hidden, hides it when it is shown.", Kind::Other},
    {"fxscript", "/fxscript <effect>", "Plays one of the game's own effect scripts.", Kind::Other},
    {"gfx", "/gfx <setting>", "Changes a setting of the game's graphics.", Kind::Other},

    // The system.
    {"camp", "/camp", "Logs out safely where you stand.", Kind::Other},
    {"played", "/played", "Shows how long this character has been played.", Kind::Other},
    {"born", "/born", "Shows when this character was made.", Kind::Other},
    {"quit", "/quit", "Quits the game.", Kind::Other},
    {"terminate", "/terminate", "Kills your own character.", Kind::Other},
    {"follow", "/follow", "Makes you follow your current target.", Kind::Other},
    {"assist", "/assist <name>", "Attacks whatever your target, or the player named, is fighting.", Kind::Other},
    {"selectself", "/selectself", "Selects your own character.", Kind::Other},
    {"inspect", "/inspect", "Shows the level, profession and health of your target.", Kind::Other},
    {"waypoint", "/waypoint <x> <z> <playfield>", "Marks the place x, z of the playfield numbered on your map.", Kind::Other},
    {"viewdist", "/viewdist <percent>", "Sets how far you see, in percent.", Kind::Other},
    {"chardist", "/chardist <distance>", "Sets how far characters are shown, from 5 to 80.", Kind::Other},
    {"char&viewdist", "/char&viewdist <chardist> <viewdist>", "Sets the character distance and the view distance at once, in that order.", Kind::Other},
    {"name", "/name <new name>", "Asks for a new name for your character.", Kind::Other},
    {"duel", "/duel", "Challenges your target to a duel; with accept, reject, stop or draw, answers or ends one.", Kind::Other},
    {"petduel", "/petduel", "Challenges your target to a duel of pets; with accept, reject or stop, answers or ends one.", Kind::Other},
    {"rp", "/rp", "Marks you as playing a role, or no longer.", Kind::Other},
    {"reclaim", "/reclaim", "Switches the reclaim of what you lose on or off.", Kind::Other},
    {"anon", "/anon", "Hides you from the lists of players online, or shows you again.", Kind::Other},
    {"stuck", "/stuck", "Asks the game to free your character when it is stuck.", Kind::Other},
    {"list", "/list <words>", "Lists the players online that match the words.", Kind::Other},
    {"shop", "/shop", "Sends a command to the game's shops.", Kind::Other},
    {"perks", "/perks", "Sends a command to the game's perks.", Kind::Other},
    {"perk", "/perk", "Sends a command to the game's perks.", Kind::Other},
    {"items", "/items", "Asks the game for the list of your account's items.", Kind::Other},
    {"bank", "/bank <open>", "Opens or closes your bank, or tells what it holds: open, close or info.", Kind::Other},
    {"raid", "/raid <command>", "Sends a command to your raid.", Kind::Other},
    {"team loot", "/team loot <order>", "Shows the team's order of loot, or as its leader sets it: all, leader or alpha.", Kind::Other},
    {"team", "/team <command>", "Sends a command to your team.", Kind::Other},
    {"tower", "/tower <command>", "Sends a command for notum towers, such as create.", Kind::Other},

    // Voice.
    {"voice help", "/voice help", "Your character calls out for help.", Kind::Other},
    {"voice heal", "/voice heal", "Your character calls out for healing.", Kind::Other},
    {"voice run", "/voice run", "Your character calls out to run.", Kind::Other},
    {"voice yes", "/voice yes", "Your character says yes aloud.", Kind::Other},
    {"voice no", "/voice no", "Your character says no aloud.", Kind::Other},
    {"voice inc", "/voice inc", "Your character calls out that enemies are incoming.", Kind::Other},
    {"voice", "/voice <sound>", "Your character calls out the word that follows.", Kind::Other},

    // The organisation.
    {"org create", "/org create <name>", "Founds an organisation named <name>.", Kind::Other},
    {"org governingform", "/org governingform <form>", "Sets your organisation's form of government to <form>.", Kind::Other},
    {"org objective", "/org objective <text>", "Sets your organisation's objective to <text>.", Kind::Other},
    {"org invite", "/org invite <target>", "Invites <target> to join your organisation.", Kind::Other},
    {"org promote", "/org promote <target>", "Raises <target> one rank in your organisation.", Kind::Other},
    {"org ranks", "/org ranks", "Lists your organisation's ranks in the chat window.", Kind::Other},
    {"org leave", "/org leave", "Leaves your organisation.", Kind::Other},
    {"org name", "/org name <name>", "Renames your organisation to <name>.", Kind::Other},
    {"org history", "/org history <text>", "Replaces your organisation's history with <text>.", Kind::Other},
    {"org description", "/org description <text>", "Replaces your organisation's description with <text>.", Kind::Other},
    {"org kick", "/org kick <name of player>", "Removes <name of player> from your organisation.", Kind::Other},
    {"org demote", "/org demote <target>", "Lowers <target> one rank in your organisation.", Kind::Other},
    {"org info", "/org info <target>", "Shows what is known of <target>'s organisation.", Kind::Other},
    {"org disband", "/org disband", "Disbands your organisation for good.", Kind::Other},
    {"org", "/org <command>", "Sends an organisation command.", Kind::Other},

    // Pets: the order is the last word, or the word before a name, a text or an emote.
    {"pet attack", "/pet attack", "Sends your pet to attack your target.", Kind::Pet},
    {"pet follow", "/pet follow", "Makes your pet follow you.", Kind::Pet},
    {"pet behind", "/pet behind", "Sends your pet behind your target to attack.", Kind::Pet},
    {"pet guard", "/pet guard", "Makes your pet guard you.", Kind::Pet},
    {"pet heal", "/pet heal", "Makes your healing pet heal you.", Kind::Pet},
    {"pet terminate", "/pet terminate", "Dismisses your pet for good.", Kind::Pet},
    {"pet wait", "/pet wait", "Makes your pet stay where it stands.", Kind::Pet},
    {"pet report", "/pet report", "Makes your pet report how it stands.", Kind::Pet},
    {"pet chat", "/pet chat <text>", "Makes your pet say the rest of the line aloud.", Kind::Pet},
    {"pet free", "/pet free", "Frees your pet from its orders: it acts on its own.", Kind::Pet},
    {"pet social", "/pet social <emote>", "Makes your pet play <emote>, such as bow.", Kind::Pet},
    {"pet rename", "/pet rename <name>", "Gives your pet the name that follows.", Kind::Pet},
    {"pet survive", "/pet survive", "Gives your pet the order to survive.", Kind::Pet},
    {"pet cycle", "/pet cycle", "Gives your pet the order to cycle.", Kind::Pet},
    {"pet script", "/pet script <file>", "Makes your pet follow a pet script: a file of pet orders, one a line.", Kind::Pet},
    {"pet", "/pet <order>", "Gives your pets an order.", Kind::Pet},

    // The game's masters: the game refuses these to players.
    staff({"clone", "/clone", "A game master's command.", Kind::Other}),
    staff({"criterialocal", "/criterialocal", "A game master's command.", Kind::Other}),
    staff({"damagemult", "/damagemult", "A game master's command.", Kind::Other}),
    staff({"joycamacc", "/joycamacc", "A game master's command.", Kind::Other}),
    staff({"spelllocal", "/spelllocal", "A game master's command.", Kind::Other}),
    staff({"resetskill", "/resetskill", "A game master's command.", Kind::Other}),
    staff({"chr", "/chr", "A game master's command.", Kind::Other}),
    staff({"getlocal", "/getlocal", "A game master's command.", Kind::Other}),
    staff({"setlocal", "/setlocal", "A game master's command.", Kind::Other}),
    staff({"getlocalfull", "/getlocalfull", "A game master's command.", Kind::Other}),
    staff({"monsterdata", "/monsterdata", "A game master's command.", Kind::Other}),
    staff({"clearunique", "/clearunique", "A game master's command.", Kind::Other}),
    staff({"tplocal", "/tplocal", "A game master's command.", Kind::Other}),
    // The game's developers' tools.
    staff({"command", "/command", "A tool of the game's developers.", Kind::Other}),
    staff({"reloadgfxtweak", "/reloadgfxtweak", "A tool of the game's developers.", Kind::Other}),
    staff({"togglegroundlightingfix", "/togglegroundlightingfix", "A tool of the game's developers.", Kind::Other}),
    staff({"getfull", "/getfull", "A tool of the game's developers.", Kind::Other}),
    staff({"teleport", "/teleport", "A tool of the game's developers.", Kind::Other}),
    staff({"tp", "/tp", "A tool of the game's developers.", Kind::Other}),
    staff({"monster", "/monster", "A tool of the game's developers.", Kind::Other}),
    staff({"npc", "/npc", "A tool of the game's developers.", Kind::Other}),
    staff({"spawn", "/spawn", "A tool of the game's developers.", Kind::Other}),
    staff({"reload", "/reload", "A tool of the game's developers.", Kind::Other}),
    staff({"weather", "/weather", "A tool of the game's developers.", Kind::Other}),
    staff({"gethash", "/gethash", "A tool of the game's developers.", Kind::Other}),
    staff({"item", "/item", "A tool of the game's developers.", Kind::Other}),
    staff({"dumphash", "/dumphash", "A tool of the game's developers.", Kind::Other}),
    staff({"framerate", "/framerate", "A tool of the game's developers.", Kind::Other}),
    staff({"lazyreload", "/lazyreload", "A tool of the game's developers.", Kind::Other}),
    staff({"spawnacgentrance", "/spawnacgentrance", "A tool of the game's developers.", Kind::Other}),
    staff({"spawnquest", "/spawnquest", "A tool of the game's developers.", Kind::Other}),
    staff({"syncdisplay", "/syncdisplay", "A tool of the game's developers.", Kind::Other}),
    staff({"teleportdynel", "/teleportdynel", "A tool of the game's developers.", Kind::Other}),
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

// The first word of a command's words: "org" of "org create".
inline std::string_view firstWord(const Command& command) {
    return command.words.substr(0, command.words.find(' '));
}

} // namespace gamecommands
