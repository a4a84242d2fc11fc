/*
 * Reads and writes the one settings record at the front of its file. A save does not patch the
 * file in place: it joins the new record, zeros up to the slot's end and the old bytes beyond it,
 * then replaces the whole file. File errors found on the way are thrown as a Failure.
 */
#include "settings/settingsfile.h"

#include "editor/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

Failure failure(const QString& path, const char* what, const QString& reason) {
    return Failure(QStringLiteral("The settings file %1 could not be %2: %3")
                       .arg(QDir::toNativeSeparators(path), QLatin1StringView(what), reason));
}

// The bytes after the record slot of an existing file, which a save keeps.
QByteArray bytesAfterSlot(const QString& path) {
    const QFileInfo info(path);
    // A file of 900 bytes or fewer has nothing beyond the slot; one of 1000 gives back its last
    // 100.
    if (!info.isFile() || info.size() <= SettingsRecord::kSlotSize)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(SettingsRecord::kSlotSize))
        throw failure(path, "read", file.errorString());
    QByteArray rest = file.readAll();
    // readAll reports no error itself, so a tail cut short is caught here, before a save could
    // lose the rest.
    if (file.error() != QFileDevice::NoError)
        throw failure(path, "read", file.errorString());
    return rest;
}

} // namespace

QString defaultSettingsPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:/Orlenza.ini");
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Orlenza.ini");
#endif
}

void ReadSettings(const QString& path, SettingsRecord& config) {
    QFile file(path);
    if (!file.exists()) {
        // The first start leaves an empty file behind: no record yet.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            throw failure(path, "created", file.errorString());
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw failure(path, "read", file.errorString());
    const QByteArray bytes = file.read(SettingsRecord::kSize);
    if (file.error() != QFileDevice::NoError)
        throw failure(path, "read", file.errorString());
    // Under 272 bytes, as in the empty file of a first start, config stays as the caller passed
    // it.
    if (const auto record = SettingsRecord::fromBytes(bytes))
        config = *record;
}

void WriteSettings(const QString& path, const SettingsRecord& config) {
    QByteArray bytes = config.toBytes();
    // 272 record bytes and 628 zeros make 900, so the kept tail lands where it was.
    bytes.resize(SettingsRecord::kSlotSize, '\0');
    bytes += bytesAfterSlot(path);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failure(path, "written", file.errorString());
    file.write(bytes);
    // commit also fails after a failed write, so write's own result is not tested; the old file
    // stays until commit succeeds.
    if (!file.commit())
        throw failure(path, "written", file.errorString());
}
