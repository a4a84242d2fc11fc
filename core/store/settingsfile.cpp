// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/settingsfile.h"

#include "core/game/failure.h"
#include "core/game/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Reading takes only the first slot of the file; saving puts a new slot in front of whatever bytes
// followed the old one and hands the whole to wholefile::replace. Errors leave readSettings and
// writeSettings as thrown Failure values, most of them built by the helper here, while
// carryOverSettings answers false instead. On Windows defaultSettingsPath runs that copy before it
// returns the path, so it comes ahead of readSettings, which would create an empty file there and
// so block the copy.
Failure failure(const QString& path, const char* what, const QString& reason) {
    return Failure(QStringLiteral("The settings file %1 could not be %2: %3")
                       .arg(QDir::toNativeSeparators(path), QLatin1StringView(what), reason));
}

// The bytes after the record slot of an existing file, which a save keeps.
QByteArray bytesAfterSlot(const QString& path) {
    const QFileInfo info(path);
    // A file of 900 bytes or fewer has no tail to keep; one of 905 bytes gives its last 5.
    if (!info.isFile() || info.size() <= SettingsRecord::kSlotSize)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(SettingsRecord::kSlotSize))
        throw failure(path, "read", file.errorString());
    QByteArray rest = file.readAll();
    // readAll returns what it got even when it fails, and a tail cut short would replace the full
    // one on disk.
    if (file.error() != QFileDevice::NoError)
        throw failure(path, "read", file.errorString());
    return rest;
}

} // namespace

QString defaultSettingsPath() {
#ifdef Q_OS_WIN
    // The roaming application data folder, which Qt names only with the program's own name in it.
    QString appData = qEnvironmentVariable("APPDATA");
    if (appData.isEmpty())
        appData = QDir::homePath() + QStringLiteral("/AppData/Roaming");
    const QString folder = QDir::cleanPath(appData + QStringLiteral("/Orlenza"));
    QDir().mkpath(folder);
    const QString path = QDir::toNativeSeparators(folder + QStringLiteral("/Orlenza.ini"));
    carryOverSettings(kOldSettingsPath, path);
    return path;
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Orlenza.ini");
#endif
}

bool carryOverSettings(const QString& oldPath, const QString& path) {
    // Any file at path stops the copy, even an empty one, so settings already there are never
    // overwritten.
    if (QFileInfo::exists(path) || !QFileInfo(oldPath).isFile())
        return false;
    QFile old(oldPath);
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        return false;
    // Written whole or not at all, so that a failed copy is no cut record.
    return wholefile::replace(path, bytes).isEmpty();
}

void readSettings(const QString& path, SettingsRecord& config) {
    QFile file(path);
    // Append keeps the open below from emptying a file that appears after this check.
    if (!file.exists()) {
        // The first start leaves an empty file behind: no record yet.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            throw failure(path, "created", file.errorString());
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw failure(path, "read", file.errorString());
    const QByteArray bytes = file.read(SettingsRecord::kSlotSize);
    if (file.error() != QFileDevice::NoError)
        throw failure(path, "read", file.errorString());
    // A file of 271 bytes gives no record and leaves config alone; one of 272 gives the fields
    // without whole paths.
    if (const auto record = SettingsRecord::fromBytes(bytes))
        config = *record;
}

void writeSettings(const QString& path, const SettingsRecord& config) {
    const auto slot = config.toSlot();
    if (!slot)
        throw Failure(QStringLiteral("The settings file %1 has no room for paths this long: the "
                                     "game's three paths take %2 bytes there, and %3 fit. Move "
                                     "the game to a folder with a shorter path. Nothing was saved.")
                          .arg(QDir::toNativeSeparators(path))
                          .arg(config.wholePathsSize())
                          .arg(SettingsRecord::kWholePathsRoom));
    // The slot is exactly 900 bytes, so the tail keeps its offset. It must be read before replace
    // puts the new file in place.
    QByteArray bytes = *slot;
    bytes += bytesAfterSlot(path);

    if (const QString why = wholefile::replace(path, bytes); !why.isEmpty())
        throw failure(path, "written", why);
}
