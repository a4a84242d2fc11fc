/*
 * Turns a script's path, name and text into the figures and sentences that tell the player what
 * the game will make of it. The free functions keep no state of the script; the warnings come back
 * empty when there is nothing to say. figuresOf() measures one line through textBytes() and the
 * scriptmarks functions, and ScriptTally keeps the sums of those measures: an edit takes the old
 * lines' share out and puts the new lines' share in. Sizes follow what a save writes, so the
 * counting here has to match scriptfile::encode().
 */
#include "script/gameview.h"

#include "common/gamecommands.h"
#include "common/insertion.h"
#include "common/scriptmarks.h"
#include "palette/emotes.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace gameview {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

// Numbers as the player's locale groups their digits; the C locale groups by commas too, where
// Qt would leave the digits ungrouped.
QString number(qsizetype n, QLocale locale) {
    // C's locale carries the omit flag by default, so it is cleared here: 4096 reads "4,096". The
    // locale is a copy, and the caller's stays as it was.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qlonglong(n));
}

// The first words of the game's commands, in lower case.
const QList<QString>& commandWords() {
    // Built once, on the first call. clashOf() looks up a lower-case name here, so a word with a
    // capital would never match.
    static const QList<QString> all = [] {
        QList<QString> words;
        for (const gamecommands::Command& c : gamecommands::commands()) {
            // Without a space find() gives npos, and substr() then takes the whole command.
            const std::string_view first = c.words.substr(0, c.words.find(' '));
            const QString word = QString::fromLatin1(first.data(), qsizetype(first.size()));
            if (!words.contains(word))
                words.append(word);
        }
        return words;
    }();
    return all;
}

bool isSeparator(char16_t c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

QString runText(const QString& filePath, bool untitled, const QString& scriptsFolder) {
    // The game finds a script only in its scripts folder: a run command for a file anywhere else
    // would be typed in vain.
    if (scriptsFolder.isEmpty())
        return QStringLiteral("Set the game folder in Tools > Preferences to run it in game");
    // Checked before the folder, as an untitled script has no path worth comparing.
    if (untitled)
        return QStringLiteral("Save it in the Scripts folder to run it in game");
    if (!inFolder(filePath, scriptsFolder))
        return QStringLiteral("Not in the Scripts folder: save it there to run it in game");
    return QStringLiteral("Run in game: /") + QFileInfo(filePath).fileName();
}

bool inFolder(const QString& filePath, const QString& folder) {
    // cleanPath() drops doubled separators, "." and ".." on both sides, so that two spellings of
    // one folder compare equal. Symbolic links are not followed.
    const QString fileFolder = QDir::cleanPath(QFileInfo(filePath).absolutePath());
    // Absolute as the file's folder is: on Windows that adds the drive to a path without one.
    const QString scripts =
        QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(folder)).absoluteFilePath());
    return fileFolder.compare(scripts, kFileNameCase) == 0;
}

qsizetype textBytes(QStringView text) {
    // Starts from one byte for each UTF-16 unit and corrects the exceptions. "a", a paragraph
    // separator and a surrogate pair are 4 units: 4 + 1 - 1 = 4 bytes, saved as "a", CR, LF and
    // "?".
    qsizetype bytes = text.size();
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < QChar::LineSeparator) // the common case: one byte
            continue;
        if (isSeparator(unit)) {
            ++bytes;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(units[i + 1])) {
            // The pair is saved as a single "?", and its low half is skipped. A surrogate without
            // its partner keeps its one byte, as encode() writes "?" for it too.
            --bytes;
            ++i;
        }
    }
    return bytes;
}

qsizetype savedBytes(QStringView script) {
    return textBytes(script) + insertion::kLineEnd.size();
}

QString sizeText(qsizetype bytes, const QLocale& locale) {
    return QStringLiteral("%1 / %2 bytes")
        .arg(number(bytes, locale), number(kMaxScriptBytes, locale));
}

QString sizeWarning(qsizetype bytes, const QLocale& locale) {
    // The limit itself still loads: 4,096 bytes give no warning, 4,097 do.
    if (bytes <= kMaxScriptBytes)
        return {};
    return QStringLiteral("The game loads scripts of up to %1 bytes; this one has %2.")
        .arg(number(kMaxScriptBytes, locale), number(bytes, locale));
}

QString blanksText(qsizetype blanks) {
    if (blanks == 0)
        return {};
    return blanks == 1 ? QStringLiteral("1 blank") : QStringLiteral("%1 blanks").arg(blanks);
}

QString savedWithBlanksText(qsizetype blanks) {
    if (blanks == 0)
        return {};
    return QStringLiteral("Saved with %1 left").arg(blanksText(blanks));
}

QString unshowableWarning(qsizetype characters) {
    if (characters == 0)
        return {};
    if (characters == 1)
        return QStringLiteral("1 character the game shows as ?: its 8-bit character set has no "
                              "place for it, and Save writes \"?\" instead.");
    return QStringLiteral("%1 characters the game shows as ?: its 8-bit character set has no "
                          "place for them, and Save writes \"?\" instead.")
        .arg(characters);
}

std::optional<Clash> clashOf(QStringView fileName) {
    // The whole name is compared, extension included: "bow.txt" does not clash with an emote
    // "bow". Commands come first, so a word that is both is reported as a command.
    const QString word = fileName.toString().toLower();
    if (commandWords().contains(word))
        return Clash{QLatin1Char('/') + word, false};
    if (palette::emoteOfCommand(word))
        return Clash{QLatin1Char('/') + word, true};
    return std::nullopt;
}

QString nameWarning(QStringView fileName) {
    // Any white space counts, tabs and no-break spaces too. It is checked before the clash, which
    // looks at the name as one word.
    if (std::any_of(fileName.begin(), fileName.end(), [](QChar c) { return c.isSpace(); }))
        return QStringLiteral("The game takes the first word as the script's name, so this one "
                              "cannot be run. Choose a name without spaces.");
    const std::optional<Clash> clash = clashOf(fileName);
    if (!clash)
        return {};
    const QString kind = clash->emote ? QStringLiteral("emote") : QStringLiteral("command");
    return QStringLiteral("`%1` is a game %2: the game runs the %2, not this script. Choose "
                          "another name.")
        .arg(clash->command, kind);
}

LineFigures figuresOf(QStringView line) {
    // The line comes without its separator: textBytes() would count that as two bytes, and
    // ScriptTally::bytes() adds two for each line already.
    return {textBytes(line), scriptmarks::placeholders(line).size(),
            scriptmarks::unshowableCount(line)};
}

// One empty line makes bytes() 2, the size of the line end that a save of an empty script writes.
ScriptTally::ScriptTally()
    : lines_(1) {}

void ScriptTally::replace(qsizetype first, qsizetype removed,
                          const std::vector<LineFigures>& added) {
    // The caller keeps first and first + removed within lines(); nothing here checks it.
    const auto from = lines_.begin() + first;
    // The old shares are taken out before the copy below overwrites them.
    for (auto line = from; line != from + removed; ++line) {
        bytes_ -= line->bytes;
        blanks_ -= line->blanks;
        unshowable_ -= line->unshowable;
    }
    for (const LineFigures& line : added) {
        bytes_ += line.bytes;
        blanks_ += line.blanks;
        unshowable_ += line.unshowable;
    }
    // Lines that only change keep their places; the rest of the script moves only when the
    // number of lines changes.
    const qsizetype kept = std::min(removed, qsizetype(added.size()));
    // With 2 lines removed and 3 added, 2 are overwritten and the third is inserted after them;
    // with 3 removed and 1 added, 1 is overwritten and 2 are erased. Equal numbers insert an empty
    // range, which moves nothing.
    std::copy(added.begin(), added.begin() + kept, from);
    if (removed > kept)
        lines_.erase(from + kept, from + removed);
    else
        lines_.insert(from + kept, added.begin() + kept, added.end());
}

} // namespace gameview
