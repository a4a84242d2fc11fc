// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QtGlobal>

// Where each line of a log starts, in four bytes a line: the lines are kept in blocks, each block
// holding its first line's offset and the others' distances from it. A block whose lines span
// more than four gigabytes keeps whole offsets. Copies share their blocks until one of them
// changes, so a copy handed to another thread costs nothing and stays as it was.
namespace chatlog {

class LineOffsets {
public:
    // Adds a line that starts at start, after every line so far.
    void append(quint64 start);
    // Sets where the text indexed ends: one past the last line's line end.
    void setEnd(quint64 end) { end_ = end; }
    void clear();

    qsizetype size() const { return count_; }
    quint64 end() const { return end_; }
    quint64 start(qsizetype line) const;
    // One past the line's line end: the next line's start, or the end of the text indexed.
    quint64 lineEnd(qsizetype line) const { return line + 1 < count_ ? start(line + 1) : end_; }

private:
    static constexpr int kBlockShift = 12;
    static constexpr qsizetype kBlockLines = qsizetype{1} << kBlockShift;

    struct Block {
        quint64 base = 0;
        QList<quint32> near; // start - base, while every line of the block is near enough
        QList<quint64> far;  // whole starts, once one is not
    };

    QList<Block> blocks_;
    qsizetype count_ = 0;
    quint64 end_ = 0;
};

} // namespace chatlog
