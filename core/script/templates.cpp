// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/templates.h"

namespace templates {

namespace {

// A buff announced to the target and to those around, a second between the public lines.
constexpr Script kBuffScripts[] = {
    {"buff.txt", "/tell %t {buff} coming your way in a moment\r\n"
                 "/delay 1000\r\n"
                 "/s Casting {buff} on %t, {thanks}\r\n"
                 "/delay 1000\r\n"
                 "/text {buff} announced to %t\r\n"},
};
// Each blank gives the name that stands in braces in the scripts, the label shown while it is not
// filled in, and an example. One value fills every place of its name: {buff} stands in three
// lines. %t has no braces, so fill leaves it for the game.
constexpr Blank kBuffBlanks[] = {
    {"buff", "buff", "Essence of Behemoth"},
    {"thanks", "closing words", "thanks for waiting!"},
};

// Two emotes over and over; any script started stops the loop, the stop script among them.
constexpr Script kDanceScripts[] = {
    {"dance.txt", "/{first}\r\n"
                  "/delay {wait}\r\n"
                  "/{second}\r\n"
                  "/delay {wait}\r\n"
                  "/%0\r\n"},
    {"stop.txt", "/text {stopped}\r\n"},
};
// One list serves both scripts, though {stopped} stands only in stop.txt. {wait} sets both delays.
// The loop's last line is /%0 and holds no file name, so saving the script under another name
// needs no change to its text.
constexpr Blank kDanceBlanks[] = {
    {"first", "first emote", "disco"},
    {"second", "second emote", "flamenco"},
    {"wait", "milliseconds each emote plays", "3000"},
    {"stopped", "what stop.txt tells you", "The dance stops."},
};

// A link in team chat whose pop-up assists the leader or makes a macro that does.
constexpr Script kAssistScripts[] = {
    {"assist.txt",
     "/t <font color=#FF8000>Assist {leader}:</font> <a href=\"text://<font color=#FFFF00>Assist "
     "{leader}</font><br><br><a href='chatcmd:///assist {leader}'>Assist now</a><br><a "
     "href='chatcmd:///macro {macro} /assist {leader}'>Make an assist macro</a>\">click "
     "here</a>\r\n"},
};
// {leader} stands in four places, the heading of the pop-up and both commands among them. {macro}
// is followed by a space and the command the macro runs, and its example is a single word.
constexpr Blank kAssistBlanks[] = {
    {"leader", "name of the leader", "Bigbob"},
    {"macro", "name of the macro", "AssistBob"},
};

// One option switched on and off, each script saying which it did.
constexpr Script kOptionScripts[] = {
    {"modeon.txt", "/option {option} 1\r\n"
                   "/text {mode} on\r\n"},
    {"modeoff.txt", "/option {option} 0\r\n"
                    "/text {mode} off\r\n"},
};
constexpr Blank kOptionBlanks[] = {
    {"option", "option of the game", "NanoEffectFX"},
    {"mode", "what you call the mode", "Nano effects"},
};

// A pet renamed, then told to guard you by its new name.
constexpr Script kPetScripts[] = {
    {"petsetup.txt", "/pet \"{pet}\" rename {name}\r\n"
                     "/delay 1000\r\n"
                     "/pet {name} guard\r\n"
                     "/text {name} guards you\r\n"},
};
// {pet} stands in quotes and can hold spaces, but {name} does not, hence the one word its label
// asks for. With the examples the script sends /pet "Anger Manifestation" rename Rex, and a second
// later /pet Rex guard.
constexpr Blank kPetBlanks[] = {
    {"pet", "name of your pet now", "Anger Manifestation"},
    {"name", "its new name, one word", "Rex"},
};

// A shout for the organisation, with a pop-up to read more and a link to ask to join.
constexpr Script kRecruitScripts[] = {
    {"recruit.txt",
     "/s {org} is recruiting! <a href=\"text://<font "
     "color=#00FF00>{org}</font><br>{offer}<br><br><a "
     "href='chatcmd:///tell {recruiter} I would like to join {org}'>Ask to join</a>\">Read "
     "more</a>\r\n"},
};
// {org} is used in the shout, in the pop-up's heading and in the message of the link, which goes
// to {recruiter} by /tell.
constexpr Blank kRecruitBlanks[] = {
    {"org", "your organisation", "Omni Pioneers"},
    {"offer", "what it offers", "Raids every weekend, help for new players."},
    {"recruiter", "who to ask", "Bigbob"},
};

// Each entry pairs scripts with their own blanks. fill replaces only the names in that entry's
// list, so a name in braces missing from it would stay in the text as written.
constexpr Template kTemplates[] = {
    {"Buff announcement",
     "Tells your target a buff is coming and shouts it to those around, a second between the "
     "lines so that the game's flood protection lets each through.",
     kBuffScripts, kBuffBlanks},
    {"Dance loop with a stop script",
     "Plays two emotes over and over until you run stop.txt, since starting a script stops the "
     "one that runs.",
     kDanceScripts, kDanceBlanks},
    {"Raid assist pop-up",
     "Puts a link in team chat whose pop-up lets each player assist the leader at once or make "
     "an assist macro for the hot bar.",
     kAssistScripts, kAssistBlanks},
    {"Mode on and off",
     "Two scripts that switch one of the game's options on and off, each telling you which it "
     "did.",
     kOptionScripts, kOptionBlanks},
    {"Pet set-up",
     "Renames your pet to a name of your choosing, then tells it by that name to guard you.",
     kPetScripts, kPetBlanks},
    {"Org recruitment",
     "Shouts that your organisation is recruiting, with a pop-up that says more and lets a "
     "player ask to join with one click.",
     kRecruitScripts, kRecruitBlanks},
};

} // namespace

// The span views a constant table that lives as long as the program, so it can be kept.
std::span<const Template> all() {
    return kTemplates;
}

// Returns file names with finished texts, in the order of the template's scripts. Blanks are
// replaced one after another over the whole text, so a given word that itself holds the braced
// name of a later blank is replaced in its turn.
QList<std::pair<QString, QString>> fill(const Template& pattern,
                                        const QHash<QString, QString>& words,
                                        const QList<QString>& fileNames) {
    QList<std::pair<QString, QString>> scripts;
    for (qsizetype i = 0; i < qsizetype(pattern.scripts.size()); ++i) {
        const Script& script = pattern.scripts[std::size_t(i)];
        // The table's texts are read as Latin-1, so a character outside ASCII in a UTF-8 source
        // would come out as several.
        QString text = QString::fromLatin1(script.text);
        for (const Blank& blank : pattern.blanks) {
            const QString name = QString::fromLatin1(blank.name);
            const QString given = words.value(name);
            // A word that is missing and one that is empty are treated alike: the label shows in
            // angle brackets, as <closing words> for {thanks}.
            text.replace(u'{' + name + u'}',
                         given.isEmpty() ? u'<' + QString::fromLatin1(blank.label) + u'>' : given);
        }
        // value() gives an empty string past the end of the list, so fileNames may be shorter than
        // the scripts or empty. With only loop.txt given, the dance template yields loop.txt and
        // stop.txt.
        const QString fileName = fileNames.value(i);
        scripts.append(
            {fileName.isEmpty() ? QString::fromLatin1(script.fileName) : fileName, text});
    }
    return scripts;
}

// The keys are the blank names fill looks up, so the result can be passed to it as words and
// leaves no label in the text.
QHash<QString, QString> examples(const Template& pattern) {
    QHash<QString, QString> words;
    for (const Blank& blank : pattern.blanks)
        words.insert(QString::fromLatin1(blank.name), QString::fromLatin1(blank.example));
    return words;
}

} // namespace templates
