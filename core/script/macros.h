// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The game's /macro command, which makes a hot-bar button of a command, as the game reads it:
// "/macro <name> <command>", the name one word, the command the rest of the line. The game cuts
// name and command at 100 bytes each and passes no words on to %1 to %9 of a script that a macro
// runs. Also what the copy commands put on the clipboard to run a script from the chat or to
// make a macro of it.
namespace macros {

inline constexpr qsizetype kMaxBytes = 100;

struct MacroLine {
    QString name;
    QString command;
    // What the game would do otherwise than the line says, as sentences; the first may be the
    // game's own answer to a line it cannot read.
    QStringList problems;
};

// The game's answer to a /macro line of fewer than three words.
inline constexpr char kUsage[] = "Usage: /macro <name> <command>";

// Reads a /macro line (the command word in any case); nothing when the line is no /macro line.
std::optional<MacroLine> readMacro(QStringView line);

// What a player types in chat to run the script at scriptPath, a path below the scripts folder
// with folders joined by "\" or "/": "/hello.txt", "/pack\dance.txt".
QString runLine(QStringView scriptPath);
// The /macro line that puts that script on a hot bar, named after its file without the
// extension: "/macro hello /hello.txt".
QString macroLine(QStringView scriptPath);

} // namespace macros
