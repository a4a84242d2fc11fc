// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chatlog/logfollower.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace chatlog {

QByteArray fileIdentity(const QString& path) {
#ifdef Q_OS_WIN
    // The volume and the file's index on it. The creation time would not do: a file made anew
    // under a name deleted a moment before takes the old file's creation time. The file is
    // opened for no access at all and shared whole, so that the game can go on writing,
    // renaming and deleting it.
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!known)
        return {};
    return QByteArray::number(quint64(information.dwVolumeSerialNumber)) + ':' +
           QByteArray::number(quint64(information.nFileIndexHigh) << 32 |
                              quint64(information.nFileIndexLow));
#else
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_dev)) + ':' +
           QByteArray::number(quint64(status.st_ino));
#endif
}

LogFollower::LogFollower(QObject* parent)
    : QObject(parent) {
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &LogFollower::check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LogFollower::check);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &LogFollower::check);
}

void LogFollower::follow(const QString& path, qint64 end, const QByteArray& tail,
                         const QByteArray& identity) {
    stop();
    path_ = path;
    end_ = end;
    lastSize_ = end;
    tail_ = tail;
    identity_ = identity;
    gone_ = false;
    following_ = true;
    watchPath();
    poll_.start();
    check();
}

void LogFollower::readTo(qint64 end, const QByteArray& tail) {
    end_ = end;
    tail_ = tail;
}

void LogFollower::stop() {
    following_ = false;
    poll_.stop();
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
}

void LogFollower::watchPath() {
    // A file renamed over the log, or deleted and written again, loses the watch on the file;
    // the watch on its folder sees it, and the file is watched again.
    if (watcher_.files().isEmpty() && QFileInfo::exists(path_))
        watcher_.addPath(path_);
    const QString folder = QFileInfo(path_).path();
    if (watcher_.directories().isEmpty() && QFileInfo(folder).isDir())
        watcher_.addPath(folder);
}

void LogFollower::check() {
    if (!following_)
        return;
    watchPath();
    const QFileInfo info(path_);
    if (!info.isFile()) {
        if (!gone_) {
            gone_ = true;
            emit missing();
        }
        return;
    }
    const qint64 size = info.size();
    if (gone_ || fileIdentity(path_) != identity_ || size < end_) {
        following_ = false; // until the reader follows the new file
        emit replaced();
        return;
    }
    if (size == lastSize_)
        return;
    lastSize_ = size;
    if (!tail_.isEmpty()) {
        QFile file(path_);
        const qint64 from = end_ - tail_.size();
        if (!file.open(QIODevice::ReadOnly) || !file.seek(from) ||
            file.read(tail_.size()) != tail_) {
            following_ = false;
            emit replaced();
            return;
        }
    }
    emit grown(size);
}

} // namespace chatlog
