/*
 * Keeps one yes-or-no choice as a line of text, and reads it back by comparing the file's bytes
 * with the line for shown.
 */
#include "script/viewstate.h"

#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace viewstate {

namespace {

constexpr QLatin1StringView kFileName{"Orlenza-view.txt"};
constexpr QByteArrayView kShown{"run-preview=shown\n"};
constexpr QByteArrayView kHidden{"run-preview=hidden\n"};

} // namespace

QString pathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(kFileName);
}

bool previewShown(const QString& path) {
    QFile file(path);
    // The kind of file is checked before the open, since opening a named pipe could wait.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // A longer file is not the one written here.
    return file.read(kShown.size() + 1) == kShown;
}

void setPreviewShown(const QString& path, bool shown) {
    wholefile::replace(path, shown ? kShown : kHidden);
}

} // namespace viewstate
