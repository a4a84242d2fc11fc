// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/renamescripts.h"

#include "core/game/insertion.h"

namespace pets {

namespace {

// The in-game names, spelled as the game spells them: a line with any other spelling renames
// nothing.
constexpr const char* kAttackPets[] = {
    "Anger Manifestation",
    "Fury Externalization",
    "Rage Materialization",
    "Wrath Incarnation",
    "Frenzy Embodiment",
    "Enmity Personification",
    "Lemur",
    "Fiend",
    "Demon",
    "Cacodemon",
};

// Each name becomes one line of the script, in this order.
constexpr const char* kCratPets[] = {
    "Bureaucrat Worker",        "Bureaucrat Helper", "Bureaucrat Assistant",
    "Bureaucrat Attendant",     "Bureaucrat Aid",    "Bureaucrat Secretary",
    "Bureaucrat Administrator", "Bureaucrat Minion", "Bureaucrat Bodyguard",
};

// The row for these pets stands before the bureaucrat one in kRenameScripts, since the buttons
// follow their place in the frame and not the order of these lists.
constexpr const char* kEngiPets[] = {
    "Engineer Automation", "Engineer Android",    "Engineer Gladiatorbot",
    "Engineer Warbot",     "Engineer Warmachine", "Engineer Slayerdroid",
};

// Names of several words, such as "Curatem The Grand", are why renameScriptLine puts the name
// between quotation marks.
constexpr const char* kHealPets[] = {
    "Medinos",         "Salvinous", "Valentyia",         "Sanoo",     "Restite",
    "The Vivificator", "Altumus",   "Curatem The Grand", "Belamorte",
};

// Hyphens and small words are part of the spelling too.
constexpr const char* kMezPets[] = {
    "Distracted Sphere",
    "Deranged Mindreaver",
    "Ignatus Mind-Clouder",
    "Demenus",
    "Absuum",
    "Duoco",
    "Distral",
    "Confane",
    "Balbuto the Gibberer",
    "Tumulten",
};

// Three buttons share the row at 2400, and the last two stand below at 2640 and 2880. Each span
// takes its length from its list, so a name added there lengthens the script by one line.
constexpr RenameScript kRenameScripts[] = {
    {"cmdRenAttack",
     "Attack",
     {120, 2400, 615, 255},
     kAttackPets,
     "Renames whichever attack pet you have out to the New Pet Name."},
    {"cmdRenEngiPet",
     "Engi",
     {720, 2400, 735, 255},
     kEngiPets,
     "Renames whichever engineer pet you have out to the New Pet Name."},
    {"cmdRenCratPet",
     "Crat",
     {1440, 2400, 855, 255},
     kCratPets,
     "Renames whichever bureaucrat pet you have out to the New Pet Name."},
    {"cmdRenMez",
     "Mez",
     {120, 2640, 615, 255},
     kMezPets,
     "Renames whichever mezzing pet you have out to the New Pet Name."},
    {"cmdRenHeal",
     "Heal",
     {120, 2880, 615, 255},
     kHealPets,
     "Renames whichever healing pet you have out to the New Pet Name."},
};

} // namespace

std::span<const RenameScript> renameScripts() {
    return kRenameScripts;
}

// petAddress writes everything before the verb, so the case of an empty pet name is settled there
// and not here.
QString renameCommand(QStringView petName, QStringView newName) {
    QString line = insertion::petAddress(petName);
    line += QStringLiteral("rename ");
    // A new name of blanks alone is not empty, so it is written as typed and gets no placeholder.
    if (newName.isEmpty())
        line += QStringLiteral("<name>");
    else
        line += newName;
    return line;
}

// "Lemur" and "Rex" give: /pet "Lemur" rename Rex. The new name gets no quotation marks.
QString renameScriptLine(QStringView inGameName, QStringView newName) {
    QString line = QStringLiteral("/pet \"");
    line += inGameName;
    line += QStringLiteral("\" rename ");
    if (newName.isEmpty())
        line += QStringLiteral("<name>");
    else
        line += newName;
    return line;
}

} // namespace pets
