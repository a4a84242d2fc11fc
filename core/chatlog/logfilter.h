// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chatlog/logindex.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

// The lines of a log that a player looks for: by group, by sender, by words in the text and by
// time. The search runs on a thread of its own over the index, reading the file a piece at a time,
// and keeps only the numbers of the lines found. A search that narrows the one before (a word
// typed further, a group fewer) looks only at the lines that one found. Lines the game writes
// later are looked at as they come.
namespace chatlog {

struct LogSearch {
    QStringList groups;  // group keys; empty: every group, and the lines not in the log's form
    QStringList senders; // senders' names, in any case; empty: every sender
    QString words;       // each word, split at blanks, must stand in the line's text, in any case
    std::optional<qint64> from; // unix seconds, both ends included; a line not in the log's form
    std::optional<qint64> to;   // has no time and is left out by either

    QStringList wordList() const;
    // Whether every line passes: nothing is looked for.
    bool findsAll() const;
    // Whether each line this finds, wider finds too.
    bool narrows(const LogSearch& wider) const;

    friend bool operator==(const LogSearch&, const LogSearch&) = default;
};

// Whether one line's bytes, without the line end, pass a search.
bool passes(const LogSearch& search, QByteArrayView line);

class LogFilter : public QObject {
    Q_OBJECT
public:
    explicit LogFilter(LogIndex& index, QObject* parent = nullptr);
    ~LogFilter() override;

    // Starts looking for the lines the search finds; the lines found before are gone.
    void setSearch(const LogSearch& search);
    const LogSearch& search() const { return search_; }
    // Whether it is still looking through the lines read so far.
    bool searching() const { return bool(worker_); }

    // The lines found so far, in the log's order, and the index's number of each.
    qsizetype count() const;
    qsizetype lineAt(qsizetype row) const;

signals:
    // The lines found are gone: a new search, or the log is read again.
    void reset();
    // Rows first to first + count - 1 were found.
    void linesFound(qsizetype first, qsizetype count);
    // How far the search has come through the lines it looks at.
    void progress(qint64 linesDone, qint64 linesTotal);
    // Every line read so far is looked at.
    void finished();

public:
    struct Batch;

private:
    void start(std::vector<quint32> candidates, qsizetype rangeFirst, qsizetype rangeLast);
    void stop();
    void take(quint64 generation, const std::shared_ptr<Batch>& batch);
    void addLines(qsizetype first, qsizetype count);
    void restart();

    LogIndex& index_;
    LogSearch search_;
    bool all_ = true;
    std::vector<quint32> found_;
    qsizetype decided_ = 0; // every line before it is looked at
    std::unique_ptr<QThread> worker_;
    std::shared_ptr<std::atomic_bool> stopWorker_;
    quint64 generation_ = 0;
};

} // namespace chatlog
