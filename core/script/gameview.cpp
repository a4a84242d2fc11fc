// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/script/gameview.h"

#include "core/game/emotes.h"
#include "core/game/gamecommands.h"
#include "core/game/insertion.h"
#include "core/game/scriptmarks.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace gameview {

namespace {

#ifdef Q_OS_WIN
// Works out what the game makes of a script's path, name, size and characters, and words the
// result for display. runText() relies on runName() and typeable(), and nameWarning() on
// typeable() and clashOf(), so both judge a name's characters by one rule. Byte counts start from
// textBytes(): savedBytes() applies it to a whole script, figuresOf() to one line. ScriptTally
// holds the state that lasts: replace() and setLineEnds() keep its totals in step with its lines,
// and bytes() combines them.
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

// Numbers as the player's locale groups their digits; the C locale groups by commas too, where
// Qt would leave the digits ungrouped.
QString number(qsizetype n, QLocale locale) {
    // The locale is a copy, so the caller's keeps its own options.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qlonglong(n));
}

// The first words of the game's commands, in lower case.
const QList<QString>& commandWords() {
    static const QList<QString> all = [] {
        QList<QString> words;
        for (const gamecommands::Command& c : gamecommands::commands()) {
            const std::string_view first = gamecommands::firstWord(c);
            const QString word = QString::fromLatin1(first.data(), qsizetype(first.size()));
            // Commands of two words can share the first, as "pet rename" and "pet chat" do; it is
            // listed once.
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

std::optional<QString> runName(const QString& filePath, const QString& scriptsFolder) {
    if (scriptsFolder.isEmpty())
        return std::nullopt;
    // Cleaning resolves "..", so a path that climbs out of the folder again does not pass the
    // prefix test below.
    const QString file = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
    // Absolute as the file is: on Windows that adds the drive to a path without one.
    QString folder =
        QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(scriptsFolder)).absoluteFilePath());
    // The slash ends the prefix at a folder's boundary: without it "/g/scripts2/a.txt" would count
    // as inside "/g/scripts".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (file.size() <= folder.size() || !file.startsWith(folder, kFileNameCase))
        return std::nullopt;
    // With the folder "/g/scripts/", "/g/scripts/dances/waltz.txt" loses 11 characters and becomes
    // "dances\waltz.txt".
    return file.sliced(folder.size()).replace(u'/', u'\\');
}

// The first obstacle found gives the text, so the order of the checks decides which one the player
// reads about; the name is used only once runName() has found one.
QString runText(const QString& filePath, bool untitled, const QString& scriptsFolder) {
    // The game finds a script only in its scripts folder: a run command for a file anywhere else
    // would be typed in vain.
    if (scriptsFolder.isEmpty())
        return QStringLiteral("Set the game folder in Tools > Preferences to run it in game");
    if (untitled)
        return QStringLiteral("Save it in the Scripts folder to run it in game");
    const std::optional<QString> name = runName(filePath, scriptsFolder);
    if (!name)
        return QStringLiteral("Not in the Scripts folder: save it there to run it in game");
    if (!typeable(*name))
        return QStringLiteral("Cannot be run in game: the chat cannot type its name");
    return QStringLiteral("Run in game: /") + *name;
}

bool inFolder(const QString& filePath, const QString& folder) {
    const QString fileFolder = QDir::cleanPath(QFileInfo(filePath).absolutePath());
    // Absolute as the file's folder is: on Windows that adds the drive to a path without one.
    const QString scripts =
        QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(folder)).absoluteFilePath());
    // Whole clean paths are compared, so a separator at the end of the folder makes no difference
    // and a file in a subfolder does not match.
    return fileFolder.compare(scripts, kFileNameCase) == 0;
}

bool typeable(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // The gap from 0x7F to 0x9F holds control characters. Surrogates lie above 0xFF, so a
        // character written as a pair fails too; an empty text passes.
        return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF);
    });
}

// Starts from one byte for each UTF-16 unit and corrects the exceptions. "a", a paragraph
// separator and a surrogate pair are 4 units: 4 + 1 - 1 gives 4 bytes, as 1 + 2 + 1 does. A lone
// surrogate stays at one byte.
qsizetype textBytes(QStringView text) {
    qsizetype bytes = text.size();
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        // Both separators and the surrogates lie at or above this value, so the units skipped here
        // need no correction.
        if (unit < QChar::LineSeparator) // the common case: one byte
            continue;
        if (isSeparator(unit)) {
            ++bytes;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(units[i + 1])) {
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

QString unshowableWarning(qsizetype characters, qsizetype savedAsQuestionMark) {
    if (characters == 0)
        return {};
    // savedAsQuestionMark must lie between 0 and characters. Of 5 characters with 2 saved as "?",
    // the other 3 show as the inverted mark.
    const qsizetype inverted = characters - savedAsQuestionMark;
    if (inverted == 0) {
        if (characters == 1)
            return QStringLiteral("1 character the game shows as ?: its 8-bit character set has "
                                  "no place for it, and Save writes \"?\" instead.");
        return QStringLiteral("%1 characters the game shows as ?: its 8-bit character set has no "
                              "place for them, and Save writes \"?\" instead.")
            .arg(characters);
    }
    const QString plain = QStringLiteral(" Edit > Plain Quotes and Dashes writes plain ones for "
                                         "quotes and dashes.");
    if (savedAsQuestionMark == 0) {
        if (characters == 1)
            return QStringLiteral("1 character the game shows as \u00BF: its chat shows Latin-1 "
                                  "characters alone.") +
                   plain;
        return QStringLiteral("%1 characters the game shows as \u00BF: its chat shows Latin-1 "
                              "characters alone.")
                   .arg(characters) +
               plain;
    }
    // Both counts are above zero here, so there are at least two characters and no singular form
    // is needed.
    return QStringLiteral("%1 characters the game cannot show: %2 as ?, which Save writes "
                          "instead, and %3 as \u00BF, as its chat shows Latin-1 characters alone.")
               .arg(characters)
               .arg(savedAsQuestionMark)
               .arg(inverted) +
           plain;
}

std::optional<Clash> clashOf(QStringView fileName) {
    const QString word = fileName.toString().toLower();
    // Commands are looked up first, so a word that is both is reported as a command. The whole
    // name must match: "bow.txt" does not clash with "bow".
    if (commandWords().contains(word))
        return Clash{QLatin1Char('/') + word, false};
    if (emotes::ofWord(word))
        return Clash{QLatin1Char('/') + word, true};
    return std::nullopt;
}

QString nameWarning(QStringView runName) {
    // Must come before typeable(), which accepts a space. The run name includes its folders, so a
    // space in a folder's name counts as well.
    if (std::any_of(runName.begin(), runName.end(), [](QChar c) { return c.isSpace(); }))
        return QStringLiteral("The game takes the first word as the script's name, so this one "
                              "cannot be run. Choose a name without spaces.");
    if (!typeable(runName))
        return QStringLiteral("The game's chat cannot type the name %1, so this script cannot be "
                              "run. Choose a name of Latin letters, digits and signs.")
            .arg(runName);
    const std::optional<Clash> clash = clashOf(runName);
    if (!clash)
        return {};
    const QString kind = clash->emote ? QStringLiteral("emote") : QStringLiteral("command");
    return QStringLiteral("`%1` is a game %2: the game runs the %2, not this script. Choose "
                          "another name.")
        .arg(clash->command, kind);
}

LineFigures figuresOf(QStringView line) {
    const scriptmarks::UnshowableCount unshowable = scriptmarks::unshowableCount(line);
    // endBytes keeps its default of -1, which lets ScriptTally::replace() carry over the end of
    // the line being edited.
    return {textBytes(line), scriptmarks::placeholders(line).size(), unshowable.all,
            unshowable.savedAsQuestionMark};
}

// The one line matches the initial usualEnds_ of 1, so a new tally gives 2 * 1 = 2 bytes. There
// must always be a line, as bytes() reads the last.
ScriptTally::ScriptTally()
    : lines_(1) {}

void ScriptTally::setLineEnds(qsizetype endBytes, bool afterLast,
                              const std::vector<qsizetype>& ends) {
    endBytes_ = endBytes;
    afterLast_ = afterLast;
    ownEnds_ = 0;
    usualEnds_ = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Ends count only when there is one for each line, so the lines must be in place before
        // this call; otherwise every line takes the usual end, even one that had its own.
        lines_[i].endBytes = ends.size() == lines_.size() ? ends[i] : -1;
        if (lines_[i].endBytes >= 0)
            ownEnds_ += lines_[i].endBytes;
        else
            ++usualEnds_;
    }
}

qsizetype ScriptTally::bytes() const {
    // usualEnds_ counts the last line too, so its end is taken off when none is written. Three
    // lines of 10 bytes together with 2-byte ends give 10 + 2 * 3 - 2 = 14. A last line with its
    // own end counts as given.
    const qsizetype usualAfterLast = lines_.back().endBytes < 0 && !afterLast_ ? endBytes_ : 0;
    return bytes_ + ownEnds_ + endBytes_ * usualEnds_ - usualAfterLast;
}

// The range first to first + removed must lie within the lines; it is not checked here.
void ScriptTally::replace(qsizetype first, qsizetype removed,
                          const std::vector<LineFigures>& added) {
    const auto from = lines_.begin() + first;
    const auto count = [this](const LineFigures& line, qsizetype sign) {
        bytes_ += sign * line.bytes;
        blanks_ += sign * line.blanks;
        unshowable_ += sign * line.unshowable;
        replaced_ += sign * line.replaced;
        if (line.endBytes >= 0)
            ownEnds_ += sign * line.endBytes;
        else
            usualEnds_ += sign;
    };
    // Lines that only change keep their places and their line ends; the rest of the script moves
    // only when the number of lines changes.
    const qsizetype kept = std::min(removed, qsizetype(added.size()));
    std::vector<qsizetype> keptEnds;
    for (auto line = from; line != from + removed; ++line) {
        if (line - from < kept)
            keptEnds.push_back(line->endBytes);
        count(*line, -1);
    }
    for (qsizetype i = 0; i < qsizetype(added.size()); ++i) {
        LineFigures line = added[std::size_t(i)];
        // Set before the line is counted, so that the totals hold the same end as the stored line.
        // An end given in added wins over the kept one.
        if (line.endBytes < 0 && i < kept)
            line.endBytes = keptEnds[std::size_t(i)];
        count(line, 1);
        if (i < kept)
            *(from + i) = line;
    }
    // With 1 line removed and 3 added, kept is 1: the first was overwritten above and two are
    // inserted. Equal counts insert an empty range, which changes nothing.
    if (removed > kept)
        lines_.erase(from + kept, from + removed);
    else
        lines_.insert(from + kept, added.begin() + kept, added.end());
}

} // namespace gameview
