// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/recentlist.h"

#include "core/game/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace recentlist {

namespace {

constexpr QLatin1StringView kFileName{"Orlenza-recent.txt"};
// A larger file is not the list; it is read as empty.
constexpr qint64 kMaxFileBytes = qint64{64} * 1024;

// A name with a line end cannot be a line of the file.
bool fitsOnALine(const QString& path) {
    return !path.isEmpty() && !path.contains(u'\n') && !path.contains(u'\r');
}

void write(const QString& listPath, const QStringList& list) {
    QByteArray bytes;
    // The last path gets a line end too, so read finds an empty piece after it and skips it.
    for (const QString& path : list)
        bytes += path.toUtf8() + '\n';
    wholefile::replace(listPath, bytes);
}

} // namespace

QString pathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(kFileName);
}

QStringList read(const QString& listPath) {
    QFile file(listPath);
    if (!QFileInfo(listPath).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than the limit is asked for, so that a file of exactly 65536 bytes passes and
    // a larger one is noticed without being read whole.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return {};
    QStringList list;
    for (const QByteArray& line : bytes.split('\n')) {
        const QString path = QString::fromUtf8(line);
        if (!path.isEmpty() && !list.contains(path) && list.size() < kMaxEntries)
            list << path;
    }
    return list;
}

QStringList withFirst(QStringList list, const QString& scriptPath) {
    // Taken out before it is put in front, a listed script moves up: "b" added to a, b, c gives b,
    // a, c. A new one added to a full list of 8 pushes the last out.
    list.removeAll(scriptPath);
    list.prepend(scriptPath);
    return list.mid(0, kMaxEntries);
}

void add(const QString& listPath, const QString& scriptPath) {
    if (fitsOnALine(scriptPath))
        write(listPath, withFirst(read(listPath), scriptPath));
}

void remove(const QString& listPath, const QString& scriptPath) {
    QStringList list = read(listPath);
    // The file is written only when the script was listed, so removing an unknown one neither
    // touches nor creates it.
    if (list.removeAll(scriptPath) > 0)
        write(listPath, list);
}

void clear(const QString& listPath) {
    // The file is emptied, not deleted; read then returns an empty list.
    write(listPath, {});
}

} // namespace recentlist
