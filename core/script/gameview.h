// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// What the game will make of a script: the command that runs it, its size against the largest
// script the game loads, the placeholders still in it, and the names the game keeps for its own
// commands and emotes.
namespace gameview {

// The game does not load a script file of more bytes than this.
inline constexpr qsizetype kMaxScriptBytes = 4096;

// What the player types after "/" to run the file: its whole name for a file right in the folder
// the game reads scripts from, its path below that folder with backslashes for a file in a
// folder below it ("dances\\waltz.txt"), as the game reads a script's path. Nothing for a file
// outside the folder. The folder may end in a separator or not; names compare as the platform's
// file system does (any case on Windows).
std::optional<QString> runName(const QString& filePath, const QString& scriptsFolder);
// The run line: "Run in game: /" and the run name; otherwise what it takes to run it: a game
// folder set in Preferences while none is known (scriptsFolder empty), a save into that folder,
// or a name the game's chat can type.
QString runText(const QString& filePath, bool untitled, const QString& scriptsFolder);
// Whether the file stands right in the folder, not in a folder below it.
bool inFolder(const QString& filePath, const QString& folder);
// Whether the game's chat can type the text: Latin-1 alone, no control character.
bool typeable(QStringView text);

// The bytes text takes in the saved file, without the line end that saving adds after the last
// line: one for each character, characters outside the code page included (they are saved as
// '?'), one for a surrogate pair, two for a paragraph or line separator of the script box's
// document, which is saved as CR LF.
qsizetype textBytes(QStringView text);
// The size of the file that saving the script writes: its text and the final line end.
qsizetype savedBytes(QStringView script);

// "1,234 / 4,096 bytes", with the locale's digit grouping.
QString sizeText(qsizetype bytes, const QLocale& locale);
// The reason the game would not load a script of this size; empty when it would.
QString sizeWarning(qsizetype bytes, const QLocale& locale);

// "3 blanks", "1 blank"; empty when there are none.
QString blanksText(qsizetype blanks);
// What a save with blanks left says; empty when there are none.
QString savedWithBlanksText(qsizetype blanks);

// What the status bar says of the characters the game's chat cannot show: all of them, and those
// that saving writes as "?" (the others show as "¿"); empty when there are none.
QString unshowableWarning(qsizetype characters, qsizetype savedAsQuestionMark);

// A game command or emote that takes a script's name: the game runs it instead of the script.
struct Clash {
    QString command; // the game's word, with its slash: "/bow"
    bool emote = false;
};
// The game's command or emote whose word is the whole file name, in any case.
std::optional<Clash> clashOf(QStringView fileName);

// The reason the script cannot be run by its run name (its file name, or its path below the
// scripts folder): a space in it, a character the game's chat cannot type, or a name of the
// game's own; empty when it can be. Untitled scripts have no name to check.
QString nameWarning(QStringView runName);

// Each line's share of the figures, and the figures of the whole script kept up to date from the
// changed lines alone, so that a keystroke costs the same in a long script as in a short one.
struct LineFigures {
    qsizetype bytes = 0;      // textBytes() of the line, without its line end
    qsizetype blanks = 0;     // the placeholders on it
    qsizetype unshowable = 0; // its characters the game's chat cannot show
    qsizetype replaced = 0;   // those of them that saving writes as "?"
    // The bytes of the line end saving writes after it; -1 for the script's usual one.
    qsizetype endBytes = -1;
};
LineFigures figuresOf(QStringView line);

class ScriptTally {
public:
    // An empty script: one empty line.
    ScriptTally();

    // Lines first .. first + removed - 1 give way to the lines added, in their place.
    void replace(qsizetype first, qsizetype removed, const std::vector<LineFigures>& added);

    // The bytes of the usual line end saving writes after a line, and whether it writes one after
    // the last: a CR LF after each line of a new script, the line ends of an opened file. A file
    // whose lines end in more than one way gives each line's end, which a line keeps while it
    // is edited; lines added take the usual one.
    void setLineEnds(qsizetype endBytes, bool afterLast, const std::vector<qsizetype>& ends = {});

    qsizetype lines() const { return qsizetype(lines_.size()); }
    // The bytes saving writes: every line and the line ends.
    qsizetype bytes() const;
    qsizetype blanks() const { return blanks_; }
    qsizetype unshowable() const { return unshowable_; }
    qsizetype replaced() const { return replaced_; }

private:
    std::vector<LineFigures> lines_;
    qsizetype bytes_ = 0;
    qsizetype blanks_ = 0;
    qsizetype unshowable_ = 0;
    qsizetype replaced_ = 0;
    qsizetype endBytes_ = 2;
    bool afterLast_ = true;
    // The ends of the lines that have one of their own, and how many lines have none.
    qsizetype ownEnds_ = 0;
    qsizetype usualEnds_ = 1;
};

} // namespace gameview
