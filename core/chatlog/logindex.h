// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chatlog/lineoffsets.h"
#include "core/chatlog/logfollower.h"
#include "core/chatlog/logline.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

// A log of any size, read as an index of where its lines start: a thread of its own reads the
// file once, telling how far it has come, and then follows it while the game writes it. Lines
// are read from the file when asked for, by number, so memory grows with the lines looked at,
// not with the file: four bytes a line for the index and the tables of its groups and senders.
// Every call and signal is on the thread that made the index.
namespace chatlog {

// A group lines were said in, with the count of its lines.
struct LogGroup {
    QString key;
    QString name;
    GroupKind kind = GroupKind::Named;
    qsizetype lines = 0;
};

// A sender, with the count of their lines.
struct LogSender {
    QString name;
    qsizetype lines = 0;
};

class LogIndex : public QObject {
    Q_OBJECT
public:
    enum class State {
        Closed,    // no log opened
        Indexing,  // reading the whole file
        Following, // read whole, watching for new lines
        Missing,   // the file is not there; it is read once it comes
        Failed,    // the file cannot be read
    };

    explicit LogIndex(QObject* parent = nullptr);
    ~LogIndex() override;

    // Starts reading the log at path in the background, then follows it.
    void open(const QString& path);
    void close();

    QString path() const { return path_; }
    State state() const { return state_; }
    QString problem() const { return problem_; }

    // The whole lines read so far. A last line without its line end waits for it.
    qsizetype lineCount() const { return offsets_.size(); }
    // The bytes read so far, and the file's size when last looked at.
    qint64 bytesRead() const { return qint64(offsets_.end()); }
    qint64 fileSize() const { return fileSize_; }
    // The lines that do not have the log's form.
    qsizetype rawLines() const { return rawLines_; }
    // The groups in the order they were first seen, and the senders by name.
    QList<LogGroup> groups() const;
    QList<LogSender> senders() const;

    // A line's own bytes, without its line end; a line longer than kMaxLineBytes is cut there.
    QByteArray lineBytes(qsizetype line) const;
    // Lines first to first + count - 1, read; fewer when the file has changed under them.
    QList<LogLine> lines(qsizetype first, qsizetype count) const;
    QList<QByteArray> linesBytes(qsizetype first, qsizetype count) const;

    // The index as it stands, for a search on another thread.
    const LineOffsets& offsets() const { return offsets_; }

    static constexpr qint64 kMaxLineBytes = qint64{1} << 20;

signals:
    // How much of the file the first reading has read.
    void progress(qint64 bytesRead, qint64 bytesTotal);
    // The whole file is read; from now on it is followed.
    void indexed();
    // Lines first to first + count - 1 are new.
    void linesAdded(qsizetype first, qsizetype count);
    // Every line is gone, and the file is read from the start: another log was opened, or the
    // file shrank or was replaced.
    void restarted();
    // The file is gone, and its lines with it (restarted() says so first when it had any); it
    // is read again when it comes back.
    void fileMissing();
    // The file cannot be read; problem() says why.
    void failed();

public:
    // What the reading thread counts and hands over.
    struct Counts;
    struct Batch;

private:
    void startReading(qint64 from);
    void stopReading();
    void takeBatch(quint64 generation, const std::shared_ptr<Batch>& batch);
    void readingDone(quint64 generation, const std::shared_ptr<Batch>& batch);
    void readAgain();
    void clearLines();
    void merge(const Counts& counts);
    QList<QByteArray> readRange(qsizetype first, qsizetype count) const;

    QString path_;
    State state_ = State::Closed;
    QString problem_;
    LineOffsets offsets_;
    qint64 fileSize_ = 0;
    qsizetype rawLines_ = 0;
    std::vector<LogGroup> groups_;
    QHash<QString, qsizetype> groupAt_;
    QHash<QString, qsizetype> senderLines_;
    LogFollower follower_;
    std::unique_ptr<QThread> reader_;
    std::shared_ptr<std::atomic_bool> stopReader_;
    quint64 generation_ = 0;
    bool grewWhileReading_ = false;
};

} // namespace chatlog
