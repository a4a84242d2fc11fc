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

// The run line: "Run in game: /" and the file's whole name, only for a file right in the folder the
// game reads scripts from; otherwise what it takes to run it: a game folder set in Preferences
// while none is known (scriptsFolder empty), or a save into that folder.
QString runText(const QString& filePath, bool untitled, const QString& scriptsFolder);
// Whether the file stands right in the folder, not in a folder below it. The folder may end in a
// separator or not; names compare as the platform's file system does (any case on Windows).
bool inFolder(const QString& filePath, const QString& folder);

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

// "2 characters the game shows as ?", and why, for the characters that saving writes as "?";
// empty when there are none.
QString unshowableWarning(qsizetype characters);

// A game command or emote that takes a script's name: the game runs it instead of the script.
struct Clash {
    QString command; // the game's word, with its slash: "/bow"
    bool emote = false;
};
// The game's command or emote whose word is the whole file name, in any case.
std::optional<Clash> clashOf(QStringView fileName);

// The reason the script cannot be run by its file name: a blank in the name, or a name of the
// game's own; empty when it can be. Untitled scripts have no name to check.
QString nameWarning(QStringView fileName);

// Each line's share of the figures, and the figures of the whole script kept up to date from the
// changed lines alone, so that a keystroke costs the same in a long script as in a short one.
struct LineFigures {
    qsizetype bytes = 0;      // textBytes() of the line, without its line end
    qsizetype blanks = 0;     // the placeholders on it
    qsizetype unshowable = 0; // its characters that saving writes as "?"
};
LineFigures figuresOf(QStringView line);

class ScriptTally {
public:
    // An empty script: one empty line.
    ScriptTally();

    // Lines first .. first + removed - 1 give way to the lines added, in their place.
    void replace(qsizetype first, qsizetype removed, const std::vector<LineFigures>& added);

    qsizetype lines() const { return qsizetype(lines_.size()); }
    // savedBytes() of the whole script: every line, a CR LF after each one.
    qsizetype bytes() const { return bytes_ + 2 * lines(); }
    qsizetype blanks() const { return blanks_; }
    qsizetype unshowable() const { return unshowable_; }

private:
    std::vector<LineFigures> lines_;
    qsizetype bytes_ = 0;
    qsizetype blanks_ = 0;
    qsizetype unshowable_ = 0;
};

} // namespace gameview
