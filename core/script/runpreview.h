// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the game will do with a script, line by line, before it runs it: the time each line runs,
// counted by the /delay lines before it, what the line does, the text it puts in chat with the
// words of the run line and the names of %t, %m and %f filled in, and what would go wrong.
//
// The game loads nothing of a script over 4,096 bytes; the preview shows the lines of its first
// 4,096 bytes only, so that a large file costs no more than a script the game would run.
namespace runpreview {

// What a line does.
enum class Kind {
    Say,       // says aloud nearby
    Shout,     // shouts
    Whisper,   // whispers
    Act,       // /me: your name and the text, as an action
    Tell,      // tells NAME
    Reply,     // replies
    OrgChat,   // org chat
    TeamChat,  // team chat
    GroupChat, // group NAME
    Emote,     // emote NAME
    OwnText,   // shows a text to the player alone
    Pet,       // pet command
    Wait,      // waits N ms
    RunScript, // runs script NAME
    Command,   // another command of the game
    Comment,   // a line that starts with #
    Skipped,   // an empty line
    SaidAloud, // a line that does not start with "/": said aloud, not a command
    Unknown,   // a command the game does not know
};

// A piece of chat text drawn one way. A line break (<br>) is a "\n" in the text.
struct Run {
    QString text;
    std::optional<QRgb> colour; // <font color=#RRGGBB>; nothing: the channel's own colour
    bool link = false;          // the label of an <a href=...>: underlined
    QString target;             // a link's href, as written

    friend bool operator==(const Run&, const Run&) = default;
};

// What a link shows once it is clicked in chat: a text:// pop-up window's text, drawn as chat
// draws it; the commands a chatcmd:// link runs, one by one, as the game splits them at "\n "
// and at a bare "\n"; for any other target, what it is in words.
struct LinkView {
    QList<Run> popup;
    QStringList commands;
    QString said;

    friend bool operator==(const LinkView&, const LinkView&) = default;
};
LinkView linkView(QStringView target);

// The runs of a chat text as chat draws it: its colours, links and line breaks, its entities as
// their characters, a pet-name colour code by its colour's name in brackets ("[Red]"), a
// character chat cannot show as "?" or "¿", any other control character as its symbol.
QList<Run> chatRunsOf(QStringView text);

// The names the game puts for %t, %m and %f; an empty one is left as typed and marked.
struct Names {
    QString target;
    QString me;
    QString fighting;
};

// What the line of the whole script depends on beside its own text.
struct Context {
    // What the player types in game to run it: "/hello.txt Bob 5", or "/script hello.txt Bob 5".
    QString runLine;
    // Whether the run line gives the words the player types after the script's name. When it
    // does not, %1 to %9 stay as typed and are no fault.
    bool wordsKnown = true;
    Names names;
    // Whether the Scripts folder holds a script at this path below it: a file name, or folders
    // and a file name joined by backslashes (or slashes), compared in any case as the game's file
    // system does. Null when no folder is known, so that no script is found.
    std::function<bool(QStringView)> scriptExists;
    // The bytes of the script the Scripts folder holds at such a path, so that the preview
    // follows a call into the script it starts; nothing when it cannot be read. Null: the
    // preview shows the calls without the lines they start.
    std::function<std::optional<QByteArray>(QStringView)> scriptBytes;
    // The Scripts folder as the player's disk names it, to say where the game looked for a
    // script a call finds nothing at; empty when none is known.
    QString scriptsFolder;
    // The folder below the Scripts folder that holds the script previewed, its folders joined by
    // backslashes; empty when the script stands right in the Scripts folder, or outside it.
    QString folder;
    // Numbers ("2,000 ms", "2.5 s") are written as this locale writes them.
    QLocale locale = QLocale::c();
};

// The run line read as the game reads it.
struct RunLine {
    QString script;    // %0: the script's file name; empty when the line names none
    QStringList words; // %1 .. %9
};
RunLine readRunLine(QStringView runLine);

// What one line does by itself: all but its time and the problems it has with the lines around it.
struct LineView {
    Kind kind = Kind::Skipped;
    QString does;   // "tells Bob", "waits 2,000 ms"
    QString detail; // one sentence on the command or emote, when the game's tables hold one
    QList<Run> runs;
    QStringList problems;
    QStringList notes; // what is worth knowing but is no fault: "needs a target"
    qint64 waits = 0;  // the milliseconds a /delay line waits
    bool publicChat = false;
    bool runsItself = false; // runs the script itself again: a loop
    // The script a line runs, as it writes it with its folders joined by backslashes.
    QString calls;
    // The same, and the words it gives it for %1 to %9, where the game finds the script: the
    // line stops this one.
    QString starts;
    QStringList startsWith;

    // The text as it shows in chat, every run together.
    QString text() const;

    friend bool operator==(const LineView&, const LineView&) = default;
};

LineView viewOf(QStringView line, const Context& context, const RunLine& run);

// One line as it runs: a line of the script, or of a script it starts, which follows the line
// that starts it.
struct Row {
    qsizetype line = 0; // its number in its script, from 0
    qint64 at = 0;      // when it runs, in milliseconds from the start
    LineView view;
    bool flooding = false; // a public line less than a second after the public line before it
    // The script the line stands in when the script previewed started it, as the call wrote it;
    // empty for a line of the script itself.
    QString script;
    int depth = 0; // how many calls down its script was started: 0 for the script itself
    // A line after a line that started a script: the game stopped its script before it.
    bool neverRuns = false;
    // A call that starts a script already running in the chain again: the time of one turn.
    std::optional<qint64> turn;

    // Its own problems, the flood protection's, and that it never runs.
    QStringList problems() const;

    friend bool operator==(const Row&, const Row&) = default;
};

// The labels of a row's links and their targets, each link once, in the order of the line.
QList<std::pair<QString, QString>> linksOf(const QList<Run>& runs);
// What a row's tooltip says of its line, in the line's own words: what it does and the text it
// puts in chat, or what the command or emote does; what each link does; its problems and notes.
QString tipOf(const Row& row);

// The problem of a line after a line that starts a script.
QString neverRunsText();

// "0.0 s", "2.5 s", "0.999 s": seconds to the millisecond, with at least one decimal.
QString secondsText(qint64 milliseconds, const QLocale& locale);
// What screen readers say of a row: "2.5 seconds: tells Bob: hi there", then its problems.
QString sentenceOf(const Row& row, const QLocale& locale);

// The whole preview, kept up to date from the lines that change.
class Preview {
public:
    // The lines of the script up to the game's limit: lines first .. first + removed - 1 give way
    // to the lines added. Only lines whose text is new are looked at afresh.
    void replaceLines(qsizetype first, qsizetype removed, const QStringList& added);
    // The size of the whole script as saved, and its number of lines, which may be more than
    // the lines previewed. The rows stay as they are.
    void setScriptSize(qsizetype bytes, qsizetype lines);
    // A new run line, new names or another Scripts folder: every line is looked at afresh.
    void setContext(Context context);

    const Context& context() const { return context_; }
    const std::vector<Row>& rows() const { return rows_; }
    // The lines previewed, each once.
    qsizetype lineCount() const { return qsizetype(lines_.size()); }
    const QString& lineText(qsizetype line) const { return lines_[std::size_t(line)]; }

    // The time the script takes, from its first line to the end of the last delay of the
    // chain of scripts it starts.
    qint64 total() const { return total_; }
    // Whether the script, or a script the chain starts, is started again at its end: a loop.
    bool loops() const { return loops_; }
    // The script a loop starts again, as its call wrote it, empty when it is the script
    // previewed; and the time of one turn of the loop.
    const QString& loopsTo() const { return loopsTo_; }
    qint64 loopTurn() const { return loopTurn_; }
    // The problems of the whole script: a run line too long, a script too large to load.
    const QStringList& scriptProblems() const { return scriptProblems_; }
    // Every problem of the script itself: the whole script's and each of its rows'. The rows
    // of the scripts it starts show theirs, which count for those scripts.
    qsizetype problemCount() const { return problemCount_; }
    // What the preview leaves out: empty when it shows every line.
    QString leftOut() const;

    // The rows that changed in the last update, from first to last; none when first > last.
    qsizetype firstChanged() const { return firstChanged_; }
    qsizetype lastChanged() const { return lastChanged_; }

private:
    // A script a line starts, as the chain runs it.
    struct Started {
        std::vector<LineView> views;
        // Why the game does not load it; empty when it does.
        QString refusal;
    };
    struct Walk;
    void viewLines(qsizetype first, qsizetype count);
    void runThrough();
    void walkLines(const std::vector<LineView>& views, const QString& script, Walk& walk);
    const Started& started(const QString& script, const QStringList& words);
    void checkScript();

    Context context_;
    RunLine run_;
    std::vector<QString> lines_;
    std::vector<LineView> views_;
    // Views by line text, so that lines that move or come back are not looked at again.
    QHash<QString, LineView> seen_;
    // The scripts the chain starts, by their path and words, as their views do not change
    // until the context does.
    QHash<QString, std::shared_ptr<const Started>> started_;
    std::vector<Row> rows_;
    qsizetype scriptBytes_ = 0;
    qsizetype scriptLines_ = 0;
    qint64 total_ = 0;
    bool loops_ = false;
    QString loopsTo_;
    qint64 loopTurn_ = 0;
    QStringList scriptProblems_;
    qsizetype rowProblems_ = 0;
    qsizetype problemCount_ = 0;
    qsizetype firstChanged_ = 0;
    qsizetype lastChanged_ = -1;
};

} // namespace runpreview
