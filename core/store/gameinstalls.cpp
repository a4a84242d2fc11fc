// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/gameinstalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace gameinstalls {

namespace {

// What a place holds: a Steam folder (its own library and those its libraryfolders.vdf lists), a
// Wine prefix, or the game folder itself.
enum class Kind { SteamRoot, WinePrefix, GameFolder };

// One place to look, relative to the home folder or to the folder an environment variable names.
struct Place {
    Platform platform;
    Kind kind;
    const char* variable; // the base folder's variable; nullptr for the home folder
    const char* relative; // under the base folder; empty for the base folder itself
    bool eachFolder;      // every folder inside it is a place of that kind
};

// The places, in the order they are searched.
constexpr Place kPlaces[] = {
    // clang-format off
    {Platform::Unix, Kind::SteamRoot, nullptr, ".steam/steam", false},
    {Platform::Unix, Kind::SteamRoot, nullptr, ".local/share/Steam", false},
    {Platform::Unix, Kind::SteamRoot, nullptr, ".var/app/com.valvesoftware.Steam/.local/share/Steam", false},
    {Platform::Unix, Kind::WinePrefix, "WINEPREFIX", "", false},
    {Platform::Unix, Kind::WinePrefix, nullptr, ".wine", false},
    {Platform::Unix, Kind::WinePrefix, nullptr, "Games", true},                        // Lutris
    {Platform::Unix, Kind::WinePrefix, nullptr, ".local/share/bottles/bottles", true}, // Bottles
    {Platform::Windows, Kind::GameFolder, "ProgramFiles(x86)", "Funcom/Anarchy Online", false},
    {Platform::Windows, Kind::GameFolder, "ProgramFiles", "Funcom/Anarchy Online", false},
    {Platform::Windows, Kind::SteamRoot, "ProgramFiles(x86)", "Steam", false},
    {Platform::Windows, Kind::SteamRoot, "ProgramFiles", "Steam", false},
    // clang-format on
};

// Where the game is inside a Steam library and inside a Wine prefix.
constexpr const char* kInLibrary[] = {"steamapps/common/Anarchy Online"};
constexpr const char* kInPrefix[] = {
    "drive_c/Funcom/Anarchy Online",
    "drive_c/Program Files/Funcom/Anarchy Online",
    "drive_c/Program Files (x86)/Funcom/Anarchy Online",
};

constexpr QLatin1StringView kExecutable{"Anarchy.exe"};
constexpr QLatin1StringView kLibraryFile{"steamapps/libraryfolders.vdf"};
// Deeper blocks than this are no Steam file.
constexpr qsizetype kMaxDepth = 16;

QString joined(const QString& folder, const char* relative) {
    const QLatin1StringView rest(relative);
    return rest.isEmpty() ? folder : folder + u'/' + rest;
}

// Whether the folder holds Anarchy.exe, its name in any case. The name is tried as it is spelt
// first, so that the folder is listed only when the game was installed under another case.
bool holdsExecutable(const QString& folder) {
    if (QFileInfo(folder + u'/' + kExecutable).isFile())
        return true;
    // Name filters match without regard to case.
    const QDir dir(folder, QString(kExecutable), QDir::NoSort, QDir::Files | QDir::Hidden);
    return !dir.entryList().isEmpty();
}

// The tokens of a VDF text: quoted or bare strings, and braces.
class VdfTokens {
public:
    enum class Type { String, Open, Close, End, Bad };

    explicit VdfTokens(QStringView text)
        : text_(text) {}

    Type next(QString& value) {
        skipBlanks();
        if (at_ >= text_.size())
            return Type::End;
        const QChar c = text_[at_++];
        if (c == u'{')
            return Type::Open;
        if (c == u'}')
            return Type::Close;
        value.clear();
        if (c == u'"')
            return quoted(value);
        value += c;
        while (at_ < text_.size() && !text_[at_].isSpace() && text_[at_] != u'{' &&
               text_[at_] != u'}' && text_[at_] != u'"')
            value += text_[at_++];
        return Type::String;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size()) {
            if (text_[at_].isSpace()) {
                ++at_;
            } else if (text_.mid(at_).startsWith(u"//")) {
                while (at_ < text_.size() && text_[at_] != u'\n')
                    ++at_;
            } else {
                return;
            }
        }
    }

    Type quoted(QString& value) {
        while (at_ < text_.size()) {
            const QChar c = text_[at_++];
            if (c == u'"')
                return Type::String;
            if (c == u'\\' && at_ < text_.size()) {
                const QChar escaped = text_[at_++];
                value += escaped == u'n' ? QChar(u'\n') : escaped == u't' ? QChar(u'\t') : escaped;
            } else {
                value += c;
            }
        }
        return Type::Bad; // a string that never ends
    }

    QStringView text_;
    qsizetype at_ = 0;
};

bool isNumber(const QString& key) {
    return !key.isEmpty() &&
           std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); });
}

// Whether a key inside the open blocks names a library folder.
bool isLibraryEntry(const QStringList& open, const QString& key) {
    if (open.isEmpty() || open.first().compare(u"libraryfolders", Qt::CaseInsensitive) != 0)
        return false;
    if (open.size() == 2)
        return key.compare(u"path", Qt::CaseInsensitive) == 0;
    return open.size() == 1 && isNumber(key);
}

// The library folders a Steam folder's libraryfolders.vdf lists; nothing when the file is
// missing, not a regular file, too large, not UTF-8 or damaged.
QStringList listedLibraries(const QString& steamFolder) {
    const QString path = steamFolder + u'/' + kLibraryFile;
    const QFileInfo info(path);
    // A named pipe or a device in its place could keep the reader waiting for ever.
    if (!info.isFile() || info.size() > kMaxLibraryFileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kMaxLibraryFileBytes + 1);
    if (bytes.size() > kMaxLibraryFileBytes)
        return {};
    return libraryFolders(bytes).value_or(QStringList());
}

class Search {
public:
    explicit Search(const Environment& environment)
        : environment_(environment) {}

    void look(const Place& place) {
        for (const QString& folder : folders(place)) {
            switch (place.kind) {
            case Kind::SteamRoot:
                steamFolder(folder);
                break;
            case Kind::WinePrefix:
                for (const char* inPrefix : kInPrefix)
                    gameFolder(joined(folder, inPrefix));
                break;
            case Kind::GameFolder:
                gameFolder(folder);
                break;
            }
        }
    }

    QStringList found;

private:
    // The folders a row of the table names.
    QStringList folders(const Place& place) const {
        const QString base = place.variable
                                 ? environment_.variables.value(QLatin1StringView(place.variable))
                                 : environment_.home;
        if (base.isEmpty())
            return {};
        const QString folder = joined(native(base), place.relative);
        if (!place.eachFolder)
            return {folder};
        QStringList inside;
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            inside << dir.filePath(name);
        return inside;
    }

    void steamFolder(const QString& folder) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seenSteamFolders_.contains(canonical))
            return;
        seenSteamFolders_.insert(canonical);
        for (const char* inLibrary : kInLibrary)
            gameFolder(joined(folder, inLibrary));
        for (const QString& library : listedLibraries(folder)) {
            if (!library.isEmpty())
                for (const char* inLibrary : kInLibrary)
                    gameFolder(joined(native(library), inLibrary));
        }
    }

    void gameFolder(const QString& folder) {
        // Empty for a folder that is missing, a broken link or a loop of links.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || found.contains(canonical) || !QFileInfo(canonical).isDir())
            return;
        if (holdsExecutable(canonical))
            found << canonical;
    }

    // A path as the platform writes it, with the separators Qt reads. A backslash is a
    // separator only on Windows; elsewhere it may be part of a name.
    QString native(QString path) const {
        if (environment_.platform == Platform::Windows)
            path.replace(u'\\', u'/');
        return path;
    }

    const Environment& environment_;
    QSet<QString> seenSteamFolders_;
};

} // namespace

Environment Environment::current() {
#ifdef Q_OS_WIN
    constexpr Platform platform = Platform::Windows;
#else
    constexpr Platform platform = Platform::Unix;
#endif
    return {QDir::homePath(), QProcessEnvironment::systemEnvironment(), platform};
}

QStringList find(const Environment& environment) {
    Search search(environment);
    for (const Place& place : kPlaces) {
        if (place.platform == environment.platform)
            search.look(place);
    }
    return search.found;
}

std::optional<QStringList> libraryFolders(QByteArrayView vdf) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(vdf);
    if (utf8.hasError())
        return std::nullopt;
    VdfTokens tokens(text);
    QStringList open; // the keys of the blocks the reader is in
    QStringList folders;
    QString key;
    QString value;
    for (;;) {
        switch (tokens.next(key)) {
        case VdfTokens::Type::End:
            if (!open.isEmpty())
                return std::nullopt;
            return folders;
        case VdfTokens::Type::Close:
            if (open.isEmpty())
                return std::nullopt;
            open.removeLast();
            continue;
        case VdfTokens::Type::String:
            break;
        default:
            return std::nullopt;
        }
        switch (tokens.next(value)) {
        case VdfTokens::Type::Open:
            if (open.size() >= kMaxDepth)
                return std::nullopt;
            open << key;
            break;
        case VdfTokens::Type::String:
            if (isLibraryEntry(open, key))
                folders << value;
            break;
        default:
            return std::nullopt;
        }
    }
}

} // namespace gameinstalls
