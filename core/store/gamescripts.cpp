// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/gamescripts.h"

#include "core/store/gamefolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace gamescripts {

namespace {

constexpr QDir::Filters kFolders = QDir::Dirs | QDir::NoDotAndDotDot;

// The folders inside a folder, by name; none when it cannot be read.
QStringList foldersIn(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(kFolders, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// The Wine prefixes that may hold the game folder: the folder above its drive_c, or every Proton
// prefix of the Steam library it lies in.
QStringList prefixesOf(const QString& gameFolder) {
    QStringList parts = gameFolder.split(u'/');
    // A path that ends in a slash splits into an empty last part. It is dropped so that the game
    // folder's own name comes last, as the counting from the end below needs.
    while (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    // The last drive_c counts, and something must stand above it: "/h/.wine/drive_c/Funcom/AO/"
    // gives "/h/.wine". The leading slash survives the join because it splits into an empty first
    // part.
    const qsizetype driveC = parts.lastIndexOf(QStringLiteral("drive_c"));
    if (driveC > 0)
        return {parts.first(driveC).join(u'/')};
    const qsizetype n = parts.size();
    // For "/s/steamapps/common/AO" the parts are "", "s", "steamapps", "common" and "AO", so n is
    // 5 and the first 3 joined give "/s/steamapps", beside whose common folder compatdata is
    // looked for.
    if (n < 3 || parts[n - 2] != u"common" || parts[n - 3] != u"steamapps")
        return {};
    QStringList prefixes;
    for (const QString& app :
         foldersIn(parts.first(n - 2).join(u'/') + QStringLiteral("/compatdata")))
        prefixes << app + QStringLiteral("/pfx");
    return prefixes;
}

} // namespace

QStringList localAppDataFolders(const QString& gameFolder,
                                const gameinstalls::Environment& environment) {
    if (environment.platform == gameinstalls::Platform::Windows) {
        const QString local = environment.variables.value(QStringLiteral("LOCALAPPDATA"));
        if (local.isEmpty())
            return {};
        // Forward slashes here, since scriptsFolder appends to this path with "/"; it puts the
        // native separators back once it has chosen a folder.
        return {QString(local).replace(u'\\', u'/')};
    }
    QStringList folders;
    for (const QString& prefix : prefixesOf(gameFolder)) {
        for (const QString& user : foldersIn(prefix + QStringLiteral("/drive_c/users")))
            folders << user + QStringLiteral("/AppData/Local");
    }
    return folders;
}

QString scriptsFolder(const QString& exePath, const gameinstalls::Environment& environment) {
    const auto paths = gamefolder::fromExecutable(exePath, QDir::separator());
    if (!paths)
        return {};
    // With several installs, the game plays from the one whose Prefs.xml it wrote last; where
    // none has one, the scripts folder changed last tells.
    QString newest;
    // Pairs compare their first member first, so an install with a Prefs.xml beats one without,
    // whatever the dates; the times decide only between two of the same sort.
    std::pair<bool, QDateTime> newestChange;
    for (const QString& local : localAppDataFolders(paths->gamePath, environment)) {
        for (const QString& install : foldersIn(local + QStringLiteral("/Funcom/Anarchy Online"))) {
            const QFileInfo scripts(install + QStringLiteral("/Anarchy Online/scripts"));
            // An install without a scripts folder is passed over even when its Prefs.xml is the
            // newest.
            if (!scripts.isDir())
                continue;
            const QFileInfo prefs(install + QStringLiteral("/Anarchy Online/Prefs/Prefs.xml"));
            const std::pair<bool, QDateTime> change =
                prefs.isFile() ? std::pair(true, prefs.lastModified())
                               : std::pair(false, scripts.lastModified());
            // The first candidate is taken whatever its time; after that only a strictly later one
            // wins, so on a tie the one found first stays.
            if (newest.isEmpty() || change > newestChange) {
                newest = scripts.filePath();
                newestChange = change;
            }
        }
    }
    if (!newest.isEmpty())
        return QDir::toNativeSeparators(newest) + QDir::separator();
    if (QFileInfo(paths->scriptPath).isDir())
        return paths->scriptPath;
    return {};
}

QString dialogFolder(const QString& exePath, const gameinstalls::Environment& environment) {
    if (QString scripts = scriptsFolder(exePath, environment); !scripts.isEmpty())
        return scripts;
    const auto paths = gamefolder::fromExecutable(exePath, QDir::separator());
    if (paths && QFileInfo(paths->gamePath).isDir())
        return paths->gamePath;
    // A bare "Anarchy.exe" ends here too, as its game folder is empty and so no directory. Home is
    // returned without a check that it exists.
    return environment.home;
}

} // namespace gamescripts
