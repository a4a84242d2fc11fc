// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Watches a log while the game writes it: the file system's notice of a change and, where that
// says nothing (a file on a network, in some Wine prefixes), a look at the file's size once a
// second. Between changes it spends no time but that one look. It only looks at the file; the
// reader reads the new bytes and tells the follower how far it has read.
namespace chatlog {

// Which file a name stands for: another one under the same name is another file.
QByteArray fileIdentity(const QString& path);

class LogFollower : public QObject {
    Q_OBJECT
public:
    explicit LogFollower(QObject* parent = nullptr);

    // Starts watching the file at path, read up to end: the bytes before end are tail (the
    // last few read), and the file was the one of identity when it was read.
    void follow(const QString& path, qint64 end, const QByteArray& tail,
                const QByteArray& identity);
    // The reader has read further, to end, whose last bytes are tail.
    void readTo(qint64 end, const QByteArray& tail);
    void stop();

    // Looks at the file now, as the timer and the file system's notice do.
    void check();

    // How many of the last bytes read a follower keeps, to see a file written anew over the old
    // one without its size ever shrinking.
    static constexpr qsizetype kTailBytes = 64;
    // How often the size is looked at, in milliseconds.
    static constexpr int kPollMilliseconds = 1000;

signals:
    // The file is longer than what was read.
    void grown(qint64 size);
    // The file shrank, or another file has its name, or it came back after it was gone: what
    // was read of it is no longer there.
    void replaced();
    // The file is gone.
    void missing();

private:
    void watchPath();

    QFileSystemWatcher watcher_;
    QTimer poll_;
    QString path_;
    qint64 end_ = 0;
    qint64 lastSize_ = 0;
    QByteArray tail_;
    QByteArray identity_;
    bool gone_ = false;
    bool following_ = false;
};

} // namespace chatlog
