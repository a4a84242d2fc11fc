// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chatlog/logfinder.h"

#include "core/store/gamescripts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace chatlog {

namespace {

constexpr QDir::Filters kFolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;
// A Config.xml larger than this is no chat window's; it is not read.
constexpr qint64 kMaxConfigBytes = qint64{1024} * 1024;
// A folder picked by hand is looked through this deep, and through this many folders at most,
// so that picking a whole disk ends.
constexpr int kMaxDepth = 8;
// The count runs over all folders of one findLogsIn() call, not over each picked folder.
constexpr int kMaxFolders = 20000;

// The digits are captured: "Char123" gives "123", while "Char" or "MyChar1" does not match.
const QRegularExpression& characterName() {
    static const QRegularExpression pattern(u"^Char(\\d+)$"_s);
    return pattern;
}

bool isCharacterFolder(const QString& name) {
    return characterName().match(name).hasMatch();
}

bool readable(const QFileInfo& folder) {
#ifdef Q_OS_WIN
    return folder.isReadable();
#else
    return folder.isReadable() && folder.isExecutable(); // a folder is listed with both
#endif
}

// The folders inside a folder, by name; a folder that cannot be listed is said in problems.
QStringList foldersIn(const QString& folder, QStringList& problems) {
    const QFileInfo info(folder);
    // A missing folder is not a problem worth telling, as a character need not have chat windows;
    // only one that exists but cannot be listed is.
    if (!info.isDir())
        return {};
    if (!readable(info)) {
        problems << u"Cannot read the folder %1."_s.arg(QDir::toNativeSeparators(folder));
        return {};
    }
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(kFolders, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// A window's file, its name in any case, as a Windows file system finds it: the name as spelt
// first.
QString fileIn(const QString& folder, const QString& name) {
    QString spelt = folder + u'/' + name;
    if (QFileInfo(spelt).isFile())
        return spelt;
    // QDir matches name filters without regard to case unless told otherwise, so "config.xml" is
    // found for "Config.xml". If nothing matches, the name as spelt is returned and the caller
    // must still test whether the file exists.
    const QDir dir(folder, name, QDir::NoSort, QDir::Files | QDir::Hidden);
    const QStringList found = dir.entryList();
    return found.isEmpty() ? spelt : dir.filePath(found.first());
}

// The folder levels give the names: for Prefs/someone/Char12, prefsFolder is Prefs, account is
// "someone" and character is "12". A window without a log is returned too, with exists false and
// the path where the log would be.
ChatWindowLog windowOf(const QString& windowFolder, const QString& characterFolder) {
    ChatWindowLog window;
    const QFileInfo character(characterFolder);
    const QFileInfo account(character.path());
    window.prefsFolder = account.path();
    window.account = account.fileName();
    window.character = characterName().match(character.fileName()).captured(1);
    window.window = QFileInfo(windowFolder).fileName();
    const WindowConfig config = readWindowConfig(fileIn(windowFolder, u"Config.xml"_s));
    window.windowName = config.name;
    window.logging = config.logging;
    window.problem = config.problem;
    window.path = fileIn(windowFolder, u"Log.txt"_s);
    const QFileInfo log(window.path);
    window.exists = log.isFile();
    if (window.exists) {
        window.size = log.size();
        window.lastChange = log.lastModified();
    }
    return window;
}

void addCharacter(const QString& characterFolder, FoundLogs& found) {
    for (const QString& window : foldersIn(characterFolder + u"/Chat/Windows"_s, found.problems))
        found.windows << windowOf(window, characterFolder);
}

// The character folders in or below a folder, and the one it lies in.
class CharacterSearch {
public:
    explicit CharacterSearch(FoundLogs& found)
        : found_(found) {}

    // Climbs first, so that picking a folder inside Char12, such as its Chat/Windows, finds that
    // character. The climb ends at the root, whose file name is empty. The path must be absolute
    // and without a trailing slash, which findLogsIn() sees to.
    void from(const QString& folder) {
        for (QFileInfo up(folder); !up.fileName().isEmpty(); up = QFileInfo(up.path())) {
            if (isCharacterFolder(up.fileName())) {
                add(up.filePath());
                return;
            }
        }
        walk(folder, 0);
    }

private:
    void add(const QString& characterFolder) {
        // The canonical path resolves links, so a character reached by two routes or through
        // overlapping picked folders is added once. It is empty when the folder does not exist.
        const QString canonical = QFileInfo(characterFolder).canonicalFilePath();
        if (canonical.isEmpty() || seen_.contains(canonical))
            return;
        seen_.insert(canonical);
        const QString prefs = QFileInfo(QFileInfo(characterFolder).path()).path();
        if (!found_.prefsFolders.contains(prefs))
            found_.prefsFolders << prefs;
        addCharacter(characterFolder, found_);
    }

    // A character folder is added and not entered. Links are not entered either, which keeps a
    // link to a parent folder from going round in circles, though a link that is itself named like
    // a character folder is added.
    void walk(const QString& folder, int depth) {
        for (const QString& inside : foldersIn(folder, found_.problems)) {
            if (++visited_ > kMaxFolders) {
                // visited_ stays above the limit, so every outer level of the walk also returns at
                // its next folder; stopped_ keeps the message from being repeated.
                if (!stopped_)
                    found_.problems << u"Stopped looking for logs after %1 folders in %2."_s.arg(
                        QString::number(kMaxFolders), QDir::toNativeSeparators(folder));
                stopped_ = true;
                return;
            }
            // The name is tested before the depth, so a character folder eight levels below the
            // start is still found, but no other folder at that level is opened.
            if (isCharacterFolder(QFileInfo(inside).fileName()))
                add(inside);
            else if (depth + 1 < kMaxDepth && !QFileInfo(inside).isSymLink())
                walk(inside, depth + 1);
        }
    }

    FoundLogs& found_;
    QSet<QString> seen_;
    int visited_ = 0;
    bool stopped_ = false;
};

// Windows with a log come before those without, the latest change first. Equal times, and windows
// without a log, are ordered by path, so the list is the same each time.
void sortNewestFirst(QList<ChatWindowLog>& windows) {
    std::stable_sort(windows.begin(), windows.end(),
                     [](const ChatWindowLog& a, const ChatWindowLog& b) {
                         if (a.exists != b.exists)
                             return a.exists;
                         if (a.exists && a.lastChange != b.lastChange)
                             return a.lastChange > b.lastChange;
                         return a.path < b.path;
                     });
}

// Takes off one pair of quotes: "Team" in quotes becomes Team. The size test keeps a lone quote
// from counting as both ends.
QString unquoted(QString value) {
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

WindowConfig readWindowConfig(const QString& path) {
    WindowConfig config;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        config.problem = u"The window has no Config.xml: whether it logs is not known."_s;
        return config;
    }
    if (file.size() > kMaxConfigBytes || !file.open(QIODevice::ReadOnly)) {
        config.problem = u"Cannot read the window's Config.xml: whether it logs is not known."_s;
        return config;
    }
    // Left unset until an is_logged entry is read, which keeps "not mentioned" apart from "false".
    // For the name and for this flag, the first entry in the file counts.
    std::optional<bool> logged;
    bool named = false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (!xml.isStartElement())
            continue;
        // key and value are views into this list, so it must live as long as they are used.
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView key = attributes.value(u"name"_s);
        const QStringView value = attributes.value(u"value"_s);
        if (xml.name() == u"String" && key == u"name" && !named) {
            config.name = unquoted(value.toString());
            named = true;
        } else if (xml.name() == u"Bool" && key == u"is_logged" && !logged) {
            logged = value.compare(u"true"_s, Qt::CaseInsensitive) == 0;
        }
    }
    // Whatever was read before the damage is kept, so the name and the logging state can be set
    // along with a problem.
    if (xml.hasError()) {
        config.problem = u"The window's Config.xml is damaged (line %1: %2)."_s.arg(
            QString::number(xml.lineNumber()), xml.errorString());
    }
    if (logged)
        config.logging = *logged ? Logging::On : Logging::Off;
    else if (!xml.hasError())
        config.logging = Logging::Off; // a window logs only once "Log messages" is ticked
    return config;
}

QStringList prefsFolders(const gameinstalls::Environment& environment) {
    QStringList folders;
    QSet<QString> seen;
    // Keeps folders that exist, each once by its canonical path, in the order they were found.
    const auto add = [&](const QString& folder) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && QFileInfo(canonical).isDir() && !seen.contains(canonical)) {
            seen.insert(canonical);
            folders << canonical;
        }
    };
    // Takes the messages about folders that cannot be listed; this function does not pass them on.
    QStringList unused;
    for (const QString& game : gameinstalls::find(environment)) {
        for (const QString& local : gamescripts::localAppDataFolders(game, environment)) {
            for (const QString& install : foldersIn(local + u"/Funcom/Anarchy Online"_s, unused))
                add(install + u"/Anarchy Online/Prefs"_s);
        }
        add(game + u"/Prefs"_s);
    }
    return folders;
}

FoundLogs findLogsIn(const QStringList& folders) {
    FoundLogs found;
    // One search serves all the folders, so that they share the characters already seen and the
    // folder limit.
    CharacterSearch search(found);
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (!info.isDir())
            found.problems << u"%1 is no folder."_s.arg(QDir::toNativeSeparators(folder));
        else
            search.from(QDir::cleanPath(info.absoluteFilePath()));
    }
    sortNewestFirst(found.windows);
    return found;
}

FoundLogs findLogs(const gameinstalls::Environment& environment, const QStringList& pickedFolders) {
    const QStringList installs = prefsFolders(environment);
    FoundLogs found = findLogsIn(installs + pickedFolders);
    // The search notes a Prefs folder only when it finds a character in it; the installed ones are
    // added here even if they hold none yet.
    for (const QString& prefs : installs) {
        if (!found.prefsFolders.contains(prefs))
            found.prefsFolders << prefs;
    }
    return found;
}

} // namespace chatlog
