// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/runpreview.h"

#include "core/game/chatmarkup.h"
#include "core/game/codepage.h"
#include "core/game/emotes.h"
#include "core/game/gamecommands.h"
#include "core/game/scriptmarks.h"
#include "core/script/gameview.h"
#include "core/script/macros.h"

#include "core/script/scriptfile.h"
#include "core/script/scriptindex.h"

#include <QChar>
#include <QDir>

#include <algorithm>

namespace runpreview {

namespace {

// The game starts a script from a line of fewer bytes than this.
constexpr qsizetype kMaxRunLineBytes = 181;
// Public lines closer together than this are held back by the game's flood protection.
constexpr qint64 kFloodMilliseconds = 1000;
// Unicode's control pictures stand for characters 0 to 31 at U+2400 onward.
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kColourCode = 0x10;

using GameKind = gamecommands::Kind;
using K = runpreview::Kind;

QString ordinal(int n) {
    switch (n) {
    case 1:
        return QStringLiteral("1st");
    case 2:
        return QStringLiteral("2nd");
    case 3:
        return QStringLiteral("3rd");
    default:
        return QString::number(n) + QStringLiteral("th");
    }
}

void addOnce(QStringList& list, const QString& text) {
    if (!list.contains(text))
        list << text;
}

QStringView trimmedStart(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.sliced(i);
}

// The first word of a text, a word in double quotation marks running to the closing mark, and
// what follows it with the spaces after it left out.
struct Split {
    QStringView word;
    QStringView rest;
};
Split firstWord(QStringView text) {
    text = trimmedStart(text);
    qsizetype end = 0;
    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        end = close < 0 ? text.size() : close + 1;
    } else {
        while (end < text.size() && !text[end].isSpace())
            ++end;
    }
    return {text.first(end), trimmedStart(text.sliced(end))};
}

QStringView unquoted(QStringView word) {
    if (word.size() >= 2 && word.startsWith(u'"') && word.endsWith(u'"'))
        return word.sliced(1, word.size() - 2);
    return word;
}

// A line with %0 .. %9, %t, %m, %f and %% filled as the game fills them in one pass from the
// left: %12 is the first word and "2"; any other % stays as typed.
struct Filled {
    QString text;
    QStringList problems;
    QStringList notes;
};
Filled fill(QStringView line, const Context& context, const RunLine& run) {
    Filled filled;
    if (!line.contains(u'%')) {
        filled.text = line.toString();
        return filled;
    }
    filled.text.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c != u'%' || i + 1 == line.size()) {
            filled.text += c;
            continue;
        }
        const QChar next = line[i + 1];
        const QString* name = nullptr;
        const char* need = nullptr;
        if (next == u'%') {
            filled.text += u'%';
        } else if (next.isDigit() && next.unicode() <= u'9') {
            const int n = next.unicode() - u'0';
            if (n == 0 && !run.script.isEmpty()) {
                filled.text += run.script;
            } else if (n > 0 && n <= run.words.size()) {
                filled.text += run.words[n - 1];
            } else if (n > 0 && !context.wordsKnown) {
                filled.text += line.sliced(i, 2);
            } else {
                filled.text += line.sliced(i, 2);
                addOnce(filled.problems,
                        n == 0 ? QStringLiteral("%0: the run line names no script.")
                               : QStringLiteral("%%1: the run line has no %2 word after the "
                                                "script's name.")
                                     .arg(QString::number(n), ordinal(n)));
            }
        } else if (next == u't') {
            name = &context.names.target;
            need = "needs a target";
        } else if (next == u'm') {
            name = &context.names.me;
            need = "needs your name";
        } else if (next == u'f') {
            name = &context.names.fighting;
            need = "needs a fighting target";
        } else {
            filled.text += c;
            continue;
        }
        if (name) {
            if (name->isEmpty()) {
                filled.text += line.sliced(i, 2);
                addOnce(filled.notes, QLatin1StringView(need));
            } else {
                filled.text += *name;
            }
        }
        ++i;
    }
    return filled;
}

// A text as the game's chat shows it: Latin-1 as it stands; a character outside it as "?" or
// "¿", as scriptmarks::shownInGame() says, a surrogate pair as one; a pet-name colour code, which
// colours nothing in chat, by its colour's name in brackets ("[Red]"); any other control character
// as its visible symbol. Line breaks stay.
QString shownInChat(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    const QList<scriptmarks::ColourMark> codes = scriptmarks::colourMarks(text);
    qsizetype code = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (code < codes.size() && codes[code].start == i) {
            shown += u'[' + scriptmarks::colourName(codes[code].colour) + u']';
            i += codes[code].length - 1;
            ++code;
        } else if (c == u'\n' || (c >= 0x20 && c < 0x80)) {
            shown += QChar(c);
        } else if (c < 0x20) {
            shown += QChar(char16_t(kControlPictures + c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            shown += scriptmarks::shownInGame(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else {
            shown += scriptmarks::shownInGame(c);
        }
    }
    return shown;
}

// Whether a link's target runs commands joined as the game does not split them: a "\n" with no
// space after it. The game splits a chatcmd:// link's commands at "\n " and trims each.
bool joinsCommandsBare(QStringView target) {
    if (!target.startsWith(u"chatcmd://", Qt::CaseInsensitive))
        return false;
    for (qsizetype at = target.indexOf(u"\\n"); at >= 0; at = target.indexOf(u"\\n", at + 2)) {
        if (at + 2 < target.size() && target[at + 2] != u' ')
            return true;
    }
    return false;
}

// The runs of a chat text: <font color=...> colours, <a href=...> labels, <br> line breaks, a
// line break taking the look of the text after it; the tags the game reads but the preview does
// not draw (<center>, <div>, <img>, <u>, <i>) left out; entities such as &lt; shown as the
// characters they stand for; any other "<" shown as typed. Each tag left open or closing nothing
// is a problem, and so is a link whose commands the game would not split.
QList<Run> chatRuns(QStringView text, QStringList& problems) {
    QList<Run> runs;
    // The href of the link whose label the text is in.
    QString target;
    const auto add = [&runs, &target](const QString& shown, std::optional<QRgb> colour, bool link) {
        const QString href = link ? target : QString();
        if (runs.isEmpty() || runs.last().colour != colour || runs.last().link != link ||
            runs.last().target != href)
            runs.append(Run{{}, colour, link, href});
        runs.last().text += shownInChat(shown);
    };
    const chatmarkup::Markup markup = chatmarkup::read(text);
    qsizetype tag = 0;
    const auto breaksBefore = [&](qsizetype end, std::optional<QRgb> colour, bool link) {
        for (; tag < markup.tags.size() && markup.tags[tag].start < end; ++tag) {
            const chatmarkup::Tag& t = markup.tags[tag];
            if (t.name == u"br")
                add(QStringLiteral("\n"), colour, link);
            else if (t.kind == chatmarkup::TagKind::LinkOpen && t.paired)
                target = t.target;
            else if (t.kind == chatmarkup::TagKind::LinkClose && t.paired)
                target.clear();
        }
    };
    for (const chatmarkup::Span& span : markup.spans) {
        breaksBefore(span.start, span.colour, span.link);
        add(chatmarkup::shownText(text.sliced(span.start, span.length)), span.colour, span.link);
    }
    breaksBefore(text.size(), runs.isEmpty() ? std::nullopt : runs.last().colour,
                 !runs.isEmpty() && runs.last().link);
    for (const chatmarkup::Problem& problem : markup.problems)
        problems << problem.text;
    for (const chatmarkup::Tag& link : markup.tags) {
        if (link.kind == chatmarkup::TagKind::LinkOpen && joinsCommandsBare(link.target))
            addOnce(problems, QStringLiteral("The link joins its commands with \\n alone: the "
                                             "game splits them only at \\n and a blank."));
    }
    return runs;
}

// The characters of a line the game's chat cannot show, as problems: those saved as their byte
// and shown as "¿", and those saved as "?". Each character is named once.
QStringList unshowableProblems(QStringView line) {
    const QList<scriptmarks::Unshowable> found = scriptmarks::unshowable(line);
    if (found.isEmpty())
        return {};
    QStringList inverted;
    QStringList replaced;
    for (const scriptmarks::Unshowable& u : found) {
        const QString character = line.sliced(u.start, u.length).toString();
        QStringList& list = u.savedAsQuestionMark ? replaced : inverted;
        if (!list.contains(character))
            list << character;
    }
    const auto named = [](const QStringList& characters) {
        constexpr qsizetype kNamed = 5;
        QString text = characters.first(std::min(kNamed, characters.size())).join(u' ');
        if (characters.size() > kNamed)
            text += QStringLiteral(" and more");
        return text;
    };
    QStringList problems;
    if (!inverted.isEmpty())
        problems << QStringLiteral("%1 %2 as \u00BF in the game: its chat shows Latin-1 characters "
                                   "alone.")
                        .arg(named(inverted), inverted.size() == 1 ? QStringLiteral("shows")
                                                                   : QStringLiteral("show"));
    if (!replaced.isEmpty())
        problems << QStringLiteral("%1 %2 saved as ?: the game's 8-bit character set has no place "
                                   "for %3.")
                        .arg(named(replaced),
                             replaced.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                             replaced.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    return problems;
}

// A sentence of the tables as a phrase of a row: "Logs out safely." becomes "logs out safely",
// its first placeholder given the words the line has for it.
QString phraseOf(const char* sentence, QStringView words) {
    QString phrase = QString::fromLatin1(sentence);
    if (phrase.endsWith(u'.'))
        phrase.chop(1);
    if (!words.isEmpty()) {
        const qsizetype open = phrase.indexOf(u'<');
        const qsizetype close = phrase.indexOf(u'>', open + 1);
        if (open >= 0 && close > open)
            phrase.replace(open, close - open + 1, words.toString());
    }
    if (!phrase.isEmpty())
        phrase[0] = phrase[0].toLower();
    return phrase;
}

// What is wrong with a line said aloud that looks written as a command; empty when it does not.
QString meantAsCommand(QStringView line) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.size() > 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']') &&
        std::all_of(trimmed.begin() + 1, trimmed.end() - 1, [](QChar c) { return c.isLetter(); }))
        return QStringLiteral("%1 is said aloud as it stands: the game presses no key for it.")
            .arg(trimmed);
    // A slash behind spaces, colour codes or tags.
    qsizetype i = 0;
    bool behind = false;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c.isSpace() || c.unicode() < 0x20) {
            i += c == kColourCode ? 2 : 1;
        } else if (c == u'<' && line.indexOf(u'>', i) > i) {
            i = line.indexOf(u'>', i) + 1;
        } else {
            break;
        }
        behind = true;
    }
    if (behind && i < line.size() && line[i] == u'/')
        return QStringLiteral("Said aloud, not run: a command's / must be the first character of "
                              "its line.");
    // A command's or an emote's word alone, or with the order it takes, but no slash before it.
    const Split first = firstWord(trimmed);
    const Split second = firstWord(first.rest);
    const gamecommands::Command* command = gamecommands::find(first.word, second.word);
    const bool withItsOrder =
        command && second.rest.isEmpty() && command->words.find(' ') != std::string_view::npos;
    if ((first.rest.isEmpty() && (command || emotes::ofWord(first.word))) || withItsOrder)
        return QStringLiteral("Said aloud: did you mean /%1?")
            .arg(withItsOrder ? trimmed.toString() : first.word.toString());
    if (trimmed.startsWith(u'!') || trimmed.startsWith(u'\\')) {
        const QStringView word = firstWord(trimmed.sliced(1)).word;
        if (gamecommands::find(word) || emotes::ofWord(word))
            return QStringLiteral("Said aloud, not run: a command starts with /, not %1.")
                .arg(trimmed[0]);
    }
    return {};
}

QString millisecondsText(qint64 ms, const QLocale& locale) {
    QLocale grouped = locale;
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(ms) + QStringLiteral(" ms");
}

struct Command {
    QStringView word; // after the slash
    QStringView args; // after the word and its spaces
};

void viewChat(LineView& view, K kind, const char* does, QStringView args) {
    view.kind = kind;
    view.does = QLatin1StringView(does);
    view.publicChat = kind != K::Reply;
    view.runs = chatRuns(args, view.problems);
    if (args.isEmpty())
        view.problems << QStringLiteral("Nothing follows the command: the game only says how to "
                                        "use it.");
}

// A script's path as the game reads it, its folders joined by backslashes.
QString withBackslashes(QStringView path) {
    return path.toString().replace(u'/', u'\\');
}

bool sameScript(QStringView one, QStringView other) {
    return withBackslashes(one).compare(withBackslashes(other), Qt::CaseInsensitive) == 0;
}

bool scriptExists(const Context& context, QStringView path) {
    return context.scriptExists && context.scriptExists(path);
}

// What is wrong with a call by a bare name to a script the Scripts folder holds under another
// name or in another place: a script of that name in the folder of the script previewed, where
// the game does not look, or one with an extension the call leaves out. Nothing when there is
// no such script.
std::optional<QString> misplacedCall(QStringView name, const Context& context) {
    if (name.contains(u'\\') || name.contains(u'/'))
        return std::nullopt;
    if (!context.folder.isEmpty() &&
        scriptExists(context, context.folder + u'\\' + name.toString()))
        return QStringLiteral("The game looks for %1 only at the top of the Scripts folder, not "
                              "in %2 beside this script: write /%2\\%1.")
            .arg(name, context.folder);
    for (const QLatin1StringView extension :
         {QLatin1StringView(".txt"), QLatin1StringView(".aa")}) {
        if (scriptExists(context, name.toString() + extension))
            return QStringLiteral("No script %1 in the Scripts folder, but %1%2 is: the game "
                                  "needs the whole name, /%1%2.")
                .arg(name, extension);
    }
    return std::nullopt;
}

// Where the game looked for a script of this path: the file it names in the Scripts folder.
QString lookedAt(QStringView path, const Context& context) {
    return QDir::toNativeSeparators(
        QDir::cleanPath(QDir::fromNativeSeparators(context.scriptsFolder) + u'/' +
                        path.toString().replace(u'\\', u'/')));
}

QString notFound(QStringView name, const Context& context) {
    if (const std::optional<QString> misplaced = misplacedCall(name, context))
        return *misplaced;
    if (context.scriptsFolder.isEmpty())
        return QStringLiteral("No script %1 in the Scripts folder.").arg(withBackslashes(name));
    return QStringLiteral("No script %1 in the Scripts folder: the game looked for %2.")
        .arg(withBackslashes(name), lookedAt(name, context));
}

// The words of a text one by one, a word in double quotation marks as one.
QStringList wordsOf(QStringView text) {
    QStringList words;
    for (Split split = firstWord(text); !split.word.isEmpty(); split = firstWord(split.rest))
        words << split.word.toString();
    return words;
}

void viewScript(LineView& view, QStringView name, QStringView words, const Context& context,
                const RunLine& run) {
    view.kind = K::RunScript;
    view.does = QStringLiteral("runs script ") + withBackslashes(name);
    view.runsItself = !run.script.isEmpty() && sameScript(name, run.script);
    view.calls = withBackslashes(name);
    if (view.runsItself || scriptExists(context, name)) {
        view.starts = withBackslashes(name);
        view.startsWith = wordsOf(words);
    } else {
        view.problems << notFound(name, context);
    }
}

// The colour codes of a pet's name by their colours' names, as the row reads them: "[Red]Rex".
QString petName(QStringView name) {
    QString named;
    qsizetype at = 0;
    for (const scriptmarks::ColourMark& code : scriptmarks::colourMarks(name)) {
        named += name.sliced(at, code.start - at);
        named += u'[' + scriptmarks::colourName(code.colour) + u']';
        at = code.start + code.length;
    }
    return named + name.sliced(at).toString();
}

void viewPet(LineView& view, QStringView args) {
    view.kind = K::Pet;
    // The order is the first of its words that the table knows; the words before it name the pet.
    const gamecommands::Command* order = nullptr;
    QStringView name;
    Split words = firstWord(args);
    for (; !words.word.isEmpty(); words = firstWord(words.rest)) {
        order = gamecommands::find(u"pet", words.word);
        if (order && order->words != "pet")
            break;
        order = nullptr;
    }
    if (order) {
        const qsizetype start = trimmedStart(args).data() - args.data();
        const qsizetype end = words.word.data() - args.data();
        name = args.sliced(start, end - start).trimmed();
    }
    const QString pet = petName(unquoted(name));
    if (!order) {
        view.does = QStringLiteral("pet order");
        return;
    }
    view.detail = QString::fromLatin1(order->does);
    const QStringView verb =
        gamecommands::firstWord(*order) == "pet" ? QStringView(words.word) : QStringView();
    if (order->words == "pet rename") {
        const QString newName = petName(words.rest);
        view.does = pet.isEmpty() ? QStringLiteral("renames your pet to %1").arg(newName)
                                  : QStringLiteral("renames %1 to %2").arg(pet, newName);
        if (words.rest.trimmed().isEmpty())
            view.problems << QStringLiteral("Renames to nothing: the new name must follow "
                                            "rename.");
        return;
    }
    QString does = (pet.isEmpty() ? QStringLiteral("pets") : QStringLiteral("pet ") + pet) +
                   QStringLiteral(": ") + verb.toString().toLower();
    if (order->words == "pet chat")
        view.runs = chatRuns(words.rest, view.problems);
    else if (!words.rest.isEmpty())
        does += u' ' + words.rest.toString();
    view.does = does;
}

void viewDelay(LineView& view, QStringView args, const QLocale& locale) {
    view.kind = K::Wait;
    bool ok = false;
    const QStringView number = firstWord(args).word;
    const qlonglong ms = number.toLongLong(&ok);
    if (!ok || ms < 0)
        view.problems << QStringLiteral("/delay needs a number of milliseconds, such as "
                                        "/delay 1000 for one second.");
    view.waits = ok ? std::max<qlonglong>(ms, 0) : 0;
    view.does = QStringLiteral("waits ") + millisecondsText(view.waits, locale);
}

void viewEmoteNamed(LineView& view, QStringView args) {
    view.kind = K::Emote;
    const QStringView name = firstWord(args).word;
    const emotes::Emote* emote = emotes::ofWord(name);
    view.does = QStringLiteral("emote ") + name.toString().toLower();
    if (emote)
        view.detail = QString::fromLatin1(emote->does);
    else
        view.problems << (name.isEmpty()
                              ? QStringLiteral("Names no emote: /emote needs one, such as bow.")
                              : QStringLiteral("%1 is no emote of the game.").arg(name));
}

void viewTellOrGroup(LineView& view, bool tell, QStringView args) {
    const Split to = firstWord(args);
    view.kind = tell ? K::Tell : K::GroupChat;
    view.publicChat = !tell;
    const QStringView name = tell ? to.word : unquoted(to.word);
    if (name.isEmpty())
        view.does = tell ? QStringLiteral("tells no one") : QStringLiteral("group chat");
    else
        view.does = (tell ? QStringLiteral("tells ") : QStringLiteral("group ")) + name.toString();
    view.runs = chatRuns(to.rest, view.problems);
    if (to.word.isEmpty())
        view.problems << (tell ? QStringLiteral("Names no one: /tell needs a name first.")
                               : QStringLiteral("Names no chat group: /g needs one first."));
    else if (to.rest.isEmpty() && tell)
        view.notes << QStringLiteral("opens a tell window to %1").arg(name);
}

void viewGameCommand(LineView& view, const gamecommands::Command& command, Command line,
                     const Context& context, const RunLine& run) {
    view.detail = QString::fromLatin1(command.does);
    view.publicChat = command.publicChat;
    if (command.use == gamecommands::Use::Staff)
        view.notes << QStringLiteral("for the game's staff, not its players");
    switch (command.kind) {
    case GameKind::Say:
        return viewChat(view, K::Say, "says aloud nearby", line.args);
    case GameKind::Shout:
        return viewChat(view, K::Shout, "shouts", line.args);
    case GameKind::Whisper:
        return viewChat(view, K::Whisper, "whispers", line.args);
    case GameKind::Act:
        return viewChat(view, K::Act, "acts out nearby", line.args);
    case GameKind::Reply:
        return viewChat(view, K::Reply, "replies", line.args);
    case GameKind::OrgChat:
        return viewChat(view, K::OrgChat, "org chat", line.args);
    case GameKind::TeamChat:
        return viewChat(view, K::TeamChat, "team chat", line.args);
    case GameKind::OwnText:
        viewChat(view, K::OwnText,
                 command.words == "messagebox" ? "shows you a message box" : "shows you alone",
                 line.args);
        view.publicChat = false;
        return;
    case GameKind::Tell:
    case GameKind::GroupChat:
        return viewTellOrGroup(view, command.kind == GameKind::Tell, line.args);
    case GameKind::Emote:
        return viewEmoteNamed(view, line.args);
    case GameKind::Pet:
        return viewPet(view, line.args);
    case GameKind::Delay:
        return viewDelay(view, line.args, context.locale);
    case GameKind::RunScript: {
        const QStringView name = firstWord(line.args).word;
        if (name.isEmpty()) {
            view.kind = K::RunScript;
            view.does = QStringLiteral("runs no script");
            view.problems << QStringLiteral("Names no script: /script needs a file name.");
            return;
        }
        return viewScript(view, name, firstWord(line.args).rest, context, run);
    }
    case GameKind::Other: {
        view.kind = K::Command;
        if (command.words == "macro") {
            // The name and the command as the game keeps them, and what it would cut or lose.
            const std::optional<macros::MacroLine> macro =
                macros::readMacro(QStringLiteral("/macro ") + line.args.toString());
            if (macro && macro->problems.isEmpty())
                view.does = QStringLiteral("makes the macro %1 for a hot bar: %2")
                                .arg(macro->name, macro->command);
            else
                view.does = QStringLiteral("makes a macro for a hot bar");
            if (macro)
                view.problems << macro->problems;
            return;
        }
        // The words of a two-word command's placeholder follow its second word.
        const QStringView words = command.words.find(' ') == std::string_view::npos
                                      ? line.args
                                      : firstWord(line.args).rest;
        view.does = phraseOf(command.does, words);
        return;
    }
    }
}

} // namespace

LinkView linkView(QStringView target) {
    LinkView view;
    const auto after = [target](QLatin1StringView scheme) -> std::optional<QStringView> {
        if (!target.startsWith(scheme, Qt::CaseInsensitive))
            return std::nullopt;
        return target.sliced(scheme.size());
    };
    if (const std::optional<QStringView> popup = after(QLatin1StringView("text://"))) {
        QStringList problems;
        view.popup = chatRuns(*popup, problems);
    } else if (const std::optional<QStringView> commands = after(QLatin1StringView("chatcmd://"))) {
        view.commands = chatmarkup::linkCommands(*commands);
    } else {
        view.said = chatmarkup::targetText(target);
    }
    return view;
}

QList<Run> chatRunsOf(QStringView text) {
    QStringList problems;
    return chatRuns(text, problems);
}

RunLine readRunLine(QStringView runLine) {
    QStringView text = trimmedStart(runLine);
    const bool slash = text.startsWith(u'/');
    if (slash)
        text = text.sliced(1);
    QStringList words;
    for (Split split = firstWord(text); !split.word.isEmpty(); split = firstWord(split.rest))
        words << split.word.toString();
    RunLine run;
    if (slash && !words.isEmpty() && words.first().compare(u"script", Qt::CaseInsensitive) == 0)
        words.removeFirst();
    if (!words.isEmpty())
        run.script = words.takeFirst();
    run.words = words;
    return run;
}

QString LineView::text() const {
    QString all;
    for (const Run& r : runs)
        all += r.text;
    return all;
}

namespace {

LineView viewLine(QStringView line, const Context& context, const RunLine& run) {
    LineView view;
    if (line.isEmpty()) {
        view.kind = K::Skipped;
        view.does = QStringLiteral("skipped (empty)");
        return view;
    }
    if (line.startsWith(u'#')) {
        view.kind = K::Comment;
        view.does = QStringLiteral("comment");
        return view;
    }
    Filled filled = fill(line, context, run);
    view.problems = filled.problems;
    view.notes = filled.notes;
    const QStringView text = filled.text;
    if (!text.startsWith(u'/')) {
        view.kind = K::SaidAloud;
        view.does = QStringLiteral("said aloud: not a command");
        view.publicChat = !text.trimmed().isEmpty();
        view.runs = chatRuns(text, view.problems);
        if (const QString meant = meantAsCommand(line); !meant.isEmpty())
            view.problems.prepend(meant);
        return view;
    }
    // The command word runs to the first space; "/" alone says the rest aloud.
    qsizetype end = 1;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    const Command command{text.sliced(1, end - 1), trimmedStart(text.sliced(end))};
    const QStringView word = command.word.isEmpty() ? QStringView(u"say") : command.word;
    if (const gamecommands::Command* known =
            gamecommands::find(word, firstWord(command.args).word)) {
        viewGameCommand(view, *known, command, context, run);
        return view;
    }
    if (const emotes::Emote* emote = emotes::ofWord(word)) {
        view.kind = K::Emote;
        view.does = QStringLiteral("emote ") + word.toString().toLower();
        view.detail = QString::fromLatin1(emote->does);
        if (end < text.size())
            view.problems << QStringLiteral("Nothing may follow an emote, not even a blank: the "
                                            "game reads the rest of the line as its name.");
        return view;
    }
    // Any other word is a script's name, or its path below the Scripts folder; a word with an
    // extension is meant as one, where the Scripts folder has none of that name.
    const bool own = !run.script.isEmpty() && sameScript(word, run.script);
    const bool path = word.contains(u'\\') || word.contains(u'/') || word.contains(u'.');
    if (own || path || scriptExists(context, word) || misplacedCall(word, context)) {
        viewScript(view, word, command.args, context, run);
        return view;
    }
    view.kind = K::Unknown;
    view.does = QStringLiteral("unknown command");
    if (context.scriptsFolder.isEmpty())
        view.problems << QStringLiteral("/%1 is no command or emote of the game, nor a script in "
                                        "the Scripts folder.")
                             .arg(word);
    else
        view.problems << QStringLiteral("/%1 is no command or emote of the game, nor a script in "
                                        "the Scripts folder: the game looked for %2.")
                             .arg(word, lookedAt(word, context));
    return view;
}

} // namespace

LineView viewOf(QStringView line, const Context& context, const RunLine& run) {
    LineView view = viewLine(line, context, run);
    if (view.kind == K::Comment || view.kind == K::Skipped)
        return view;
    view.problems << unshowableProblems(line);
    // In chat a pet-name colour code is no colour; in a pet's new name it is one.
    if (view.kind != K::Pet) {
        QStringList codes;
        for (const scriptmarks::ColourMark& code : scriptmarks::colourMarks(line))
            addOnce(codes, u'[' + scriptmarks::colourName(code.colour) + u']');
        if (!codes.isEmpty())
            view.notes << QStringLiteral("%1 %2 pet names only")
                              .arg(codes.join(u' '), codes.size() == 1 ? QStringLiteral("colours")
                                                                       : QStringLiteral("colour"));
    }
    return view;
}

QString neverRunsText() {
    return QStringLiteral("never runs: starting a script stops this one");
}

QStringList Row::problems() const {
    QStringList all = view.problems;
    if (flooding)
        all << QStringLiteral("Too close to the public line before it: the game's flood "
                              "protection wants a second between them.");
    if (neverRuns)
        all << neverRunsText();
    return all;
}

QList<std::pair<QString, QString>> linksOf(const QList<Run>& runs) {
    QList<std::pair<QString, QString>> links;
    QString previous;
    for (const Run& run : runs) {
        if (!run.link) {
            previous.clear();
            continue;
        }
        if (!links.isEmpty() && run.target == previous)
            links.last().first += run.text;
        else
            links.append({run.text, run.target});
        previous = run.target;
    }
    return links;
}

QString tipOf(const Row& row) {
    // Enough of a long chat line to know it by; the row shows it whole.
    constexpr qsizetype kShownChat = 280;
    QStringList lines;
    QString does = row.view.does;
    if (!does.isEmpty())
        does[0] = does[0].toUpper();
    if (!row.script.isEmpty())
        lines << QStringLiteral("Line %1 of %2, which the chain started")
                     .arg(row.line + 1)
                     .arg(row.script);
    QString said = row.view.text();
    if (!said.trimmed().isEmpty()) {
        if (said.size() > kShownChat)
            said = said.first(kShownChat) + u'\u2026';
        lines << does + QStringLiteral(": ") + said;
    } else {
        lines << (row.view.detail.isEmpty() ? does : row.view.detail);
    }
    for (const auto& [label, target] : linksOf(row.view.runs))
        lines << QStringLiteral("\u201C%1\u201D: ").arg(label) + chatmarkup::targetText(target);
    lines << row.problems() << row.view.notes;
    return lines.join(u'\n');
}

QString secondsText(qint64 milliseconds, const QLocale& locale) {
    QString seconds = locale.toString(double(milliseconds) / 1000.0, 'f', 3);
    // At least one decimal: "2.5", "0.999", "3.0".
    const QString point = locale.decimalPoint();
    while (seconds.endsWith(u'0') && !seconds.endsWith(point + u'0'))
        seconds.chop(1);
    return seconds + QStringLiteral(" s");
}

QString sentenceOf(const Row& row, const QLocale& locale) {
    QString spoken;
    if (row.neverRuns) {
        spoken = QStringLiteral("Never: ");
    } else {
        QString seconds = secondsText(row.at, locale);
        seconds.chop(2);
        spoken = seconds + QStringLiteral(" seconds: ");
    }
    if (!row.script.isEmpty())
        spoken += QStringLiteral("in %1: ").arg(row.script);
    spoken += row.view.does;
    const QString text = row.view.text().replace(u'\n', u' ');
    if (!text.trimmed().isEmpty())
        spoken += QStringLiteral(": ") + text;
    for (const QString& note : row.view.notes)
        spoken += QStringLiteral("; ") + note;
    const QStringList problems = row.problems();
    if (!problems.isEmpty())
        spoken += (problems.size() == 1 ? QStringLiteral(". Problem: ")
                                        : QStringLiteral(". %1 problems: ").arg(problems.size())) +
                  problems.join(u' ');
    return spoken;
}

void Preview::replaceLines(qsizetype first, qsizetype removed, const QStringList& added) {
    const auto at = lines_.begin() + first;
    lines_.erase(at, at + removed);
    lines_.insert(lines_.begin() + first, added.begin(), added.end());
    views_.erase(views_.begin() + first, views_.begin() + first + removed);
    views_.insert(views_.begin() + first, std::size_t(added.size()), LineView{});
    viewLines(first, added.size());
    runThrough();
}

void Preview::setScriptSize(qsizetype bytes, qsizetype lines) {
    scriptBytes_ = bytes;
    scriptLines_ = lines;
    checkScript();
    problemCount_ = scriptProblems_.size() + rowProblems_;
}

void Preview::setContext(Context context) {
    context_ = std::move(context);
    run_ = readRunLine(context_.runLine);
    seen_.clear();
    started_.clear();
    viewLines(0, lineCount());
    checkScript();
    runThrough();
}

QString Preview::leftOut() const {
    if (scriptLines_ <= lineCount())
        return {};
    return QStringLiteral("Shows the first %1 of %2 lines: the game loads no script over %3 "
                          "bytes.")
        .arg(context_.locale.toString(lineCount()), context_.locale.toString(scriptLines_),
             context_.locale.toString(gameview::kMaxScriptBytes));
}

void Preview::viewLines(qsizetype first, qsizetype count) {
    // Typing leaves a view behind for every text a line had; the cache starts again when it
    // holds far more than the lines.
    if (seen_.size() > 4 * lineCount() + 256)
        seen_.clear();
    for (qsizetype i = first; i < first + count; ++i) {
        const QString& line = lines_[std::size_t(i)];
        auto found = seen_.constFind(line);
        if (found == seen_.cend())
            found = seen_.insert(line, viewOf(line, context_, run_));
        views_[std::size_t(i)] = *found;
    }
}

void Preview::checkScript() {
    scriptProblems_.clear();
    const qsizetype runBytes = gameview::textBytes(context_.runLine);
    if (runBytes >= kMaxRunLineBytes)
        scriptProblems_ << QStringLiteral("The run line has %1 bytes: the game runs a script from "
                                          "a line of up to %2.")
                               .arg(context_.locale.toString(runBytes),
                                    context_.locale.toString(kMaxRunLineBytes - 1));
    if (scriptBytes_ > gameview::kMaxScriptBytes)
        scriptProblems_ << QStringLiteral("Nothing runs: the game loads no script over %1 bytes, "
                                          "and this one has %2.")
                               .arg(context_.locale.toString(gameview::kMaxScriptBytes),
                                    context_.locale.toString(scriptBytes_));
}

// How the chain runs on: the time, the last public line, and the scripts it has started with
// the times they started at, the script previewed first.
struct Preview::Walk {
    std::vector<Row> rows;
    qint64 now = 0;
    std::optional<qint64> lastPublic;
    std::vector<std::pair<QString, qint64>> chain;
    qsizetype problems = 0;
};

namespace {

// A chain of scripts longer than this is cut: each of its scripts starts the next.
constexpr int kMaxChain = 64;

// Whether a line does anything when the game reaches it: comments and empty lines do not.
bool doesSomething(const LineView& view) {
    return view.kind != K::Comment && view.kind != K::Skipped;
}

} // namespace

void Preview::runThrough() {
    Walk walk;
    walk.rows.reserve(lines_.size());
    walk.chain.push_back({run_.script, 0});
    loops_ = false;
    loopsTo_.clear();
    loopTurn_ = 0;
    walkLines(views_, QString(), walk);
    total_ = walk.now;
    rowProblems_ = walk.problems;
    problemCount_ = scriptProblems_.size() + rowProblems_;

    std::vector<Row>& rows = walk.rows;
    firstChanged_ = 0;
    while (firstChanged_ < qsizetype(std::min(rows.size(), rows_.size())) &&
           rows[std::size_t(firstChanged_)] == rows_[std::size_t(firstChanged_)])
        ++firstChanged_;
    lastChanged_ = qsizetype(rows.size()) - 1;
    if (rows.size() == rows_.size()) {
        while (lastChanged_ >= firstChanged_ &&
               rows[std::size_t(lastChanged_)] == rows_[std::size_t(lastChanged_)])
            --lastChanged_;
    }
    rows_ = std::move(rows);
}

void Preview::walkLines(const std::vector<LineView>& views, const QString& script, Walk& walk) {
    const int depth = int(walk.chain.size()) - 1;
    // Once a line has started a script, the game runs no more lines of this one.
    std::optional<qint64> stoppedAt;
    for (std::size_t i = 0; i < views.size(); ++i) {
        Row row{qsizetype(i), walk.now, views[i], false, script, depth, false, std::nullopt};
        if (stoppedAt) {
            row.at = *stoppedAt;
            row.neverRuns = doesSomething(row.view);
            if (depth == 0)
                walk.problems += row.problems().size();
            walk.rows.push_back(std::move(row));
            continue;
        }
        if (row.view.publicChat) {
            row.flooding = walk.lastPublic && walk.now - *walk.lastPublic < kFloodMilliseconds;
            walk.lastPublic = walk.now;
        }
        walk.now += row.view.waits;
        const QString next = row.view.starts;
        if (next.isEmpty()) {
            if (depth == 0)
                walk.problems += row.problems().size();
            walk.rows.push_back(std::move(row));
            continue;
        }
        // A script of the chain started again: a loop, whose turn runs from its start to here.
        const auto again =
            row.view.runsItself
                ? walk.chain.end() - 1
                : std::find_if(walk.chain.begin(), walk.chain.end(),
                               [&next](const auto& ran) { return sameScript(ran.first, next); });
        const Started* called = nullptr;
        if (again == walk.chain.end() && context_.scriptBytes &&
            int(walk.chain.size()) <= kMaxChain) {
            called = &started(next, row.view.startsWith);
            // A script the game does not load starts nothing: this one runs on.
            if (!called->refusal.isEmpty()) {
                row.view.problems << called->refusal;
                called = nullptr;
                row.view.starts.clear();
            }
        }
        if (again != walk.chain.end()) {
            row.turn = walk.now - again->second;
            row.view.notes << QStringLiteral("a loop: starts %1 again, %2 a turn")
                                  .arg(row.view.runsItself ? QStringLiteral("this script")
                                                           : again->first,
                                       secondsText(*row.turn, context_.locale));
            loops_ = true;
            loopsTo_ = again == walk.chain.begin() ? QString() : again->first;
            loopTurn_ = *row.turn;
        } else if (!called && context_.scriptBytes && int(walk.chain.size()) > kMaxChain &&
                   !row.view.starts.isEmpty()) {
            row.view.notes << QStringLiteral("the preview follows a chain of %1 scripts no "
                                             "further")
                                  .arg(kMaxChain);
        }
        if (!row.view.starts.isEmpty())
            stoppedAt = walk.now;
        if (depth == 0)
            walk.problems += row.problems().size();
        walk.rows.push_back(std::move(row));
        if (called) {
            walk.chain.push_back({next, walk.now});
            walkLines(called->views, next, walk);
        }
    }
}

const Preview::Started& Preview::started(const QString& script, const QStringList& words) {
    const QString key = ScriptIndex::key(script) + u'\n' + words.join(u'\x1F');
    auto found = started_.constFind(key);
    if (found != started_.cend())
        return **found;
    auto part = std::make_shared<Started>();
    const std::optional<QByteArray> bytes = context_.scriptBytes(script);
    const QLocale& locale = context_.locale;
    if (!bytes) {
        part->refusal =
            QStringLiteral("%1 could not be read, so the preview cannot follow it.").arg(script);
    } else if (bytes->isEmpty()) {
        part->refusal = QStringLiteral("%1 is empty: the game loads no empty script, so "
                                       "nothing starts.")
                            .arg(script);
    } else if (bytes->size() > gameview::kMaxScriptBytes) {
        part->refusal = QStringLiteral("%1 has %2 bytes: the game loads no script over %3, so "
                                       "nothing starts.")
                            .arg(script, locale.toString(bytes->size()),
                                 locale.toString(gameview::kMaxScriptBytes));
    } else {
        // The script as the game runs it from this call: its name for %0, the call's words for
        // %1 to %9, calls by a bare name looked for at the top of the Scripts folder.
        Context context = context_;
        context.runLine = u'/' + script + (words.isEmpty() ? QString() : u' ' + words.join(u' '));
        context.wordsKnown = true;
        const qsizetype folder = script.lastIndexOf(u'\\');
        context.folder = folder > 0 ? script.first(folder) : QString();
        const RunLine run{script, words};
        for (const QString& line : scriptfile::decode(*bytes).split(QStringLiteral("\r\n")))
            part->views.push_back(viewOf(line, context, run));
    }
    return **started_.insert(key, std::move(part));
}

} // namespace runpreview
