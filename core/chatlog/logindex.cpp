// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chatlog/logindex.h"

#include "core/game/codepage.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace chatlog {

namespace {

// Looks up text by a view of the bytes read, without making a string of every line's name.
struct ViewHash {
    using is_transparent = void;
    // The map hashes its std::string keys with this same function, and std::hash gives equal
    // results for a string and a view of the same text, so find() takes a view without making a
    // string.
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
using CountOf = std::unordered_map<std::string, qsizetype, ViewHash, std::equal_to<>>;

std::string_view viewOf(QByteArrayView line, qsizetype start, qsizetype length) {
    return {line.data() + start, std::size_t(length)};
}

// The bytes read at once, and how many of them pass between two reports of the progress.
constexpr qsizetype kChunkBytes = qsizetype{2} << 20;
// A report waits for the end of a whole line, so it comes a little late: with 2 MiB read at once
// and a line cut at each buffer's end, two fills reach just under 4 MiB, and the third one
// reports.
constexpr qint64 kReportBytes = qint64{4} << 20;

} // namespace

// What a reading counts besides where lines start: the groups, in the order first seen, the
// senders and the lines of no group.
struct LogIndex::Counts {
    struct Group {
        std::string key;
        std::string name;
        qsizetype lines = 0;
    };
    std::vector<Group> groups;
    CountOf groupAt;
    CountOf senders;
    qsizetype raw = 0;
    // The place in groups of the last line's group, or -1 before the first. Neighbouring lines
    // often share a group, and then one comparison saves the hash lookup. It is an index because
    // push_back can move the groups.
    qsizetype lastGroup = -1;

    void count(QByteArrayView line) {
        const std::optional<LineParts> parts = partsOf(withoutLineEnd(line));
        if (!parts) {
            ++raw;
            return;
        }
        const std::string_view key = viewOf(line, parts->keyStart, parts->keyLength);
        if (lastGroup < 0 || groups[std::size_t(lastGroup)].key != key) {
            auto found = groupAt.find(key);
            if (found == groupAt.end()) {
                // The key is copied, as are the name and the sender below: the views point into
                // the read buffer, which the next read overwrites.
                found = groupAt.emplace(std::string(key), qsizetype(groups.size())).first;
                groups.push_back({std::string(key),
                                  std::string(viewOf(line, parts->nameStart, parts->nameLength)),
                                  0});
            }
            lastGroup = found->second;
        }
        ++groups[std::size_t(lastGroup)].lines;
        // A line without a sender still counts in its group, so the senders' counts can add up to
        // less than the groups'.
        if (parts->senderLength == 0)
            return;
        const std::string_view sender = viewOf(line, parts->senderStart, parts->senderLength);
        if (auto found = senders.find(sender); found != senders.end())
            ++found->second;
        else
            senders.emplace(std::string(sender), 1);
    }
};

// What the reading thread hands over: the starts of the lines it read since the last batch and,
// in the last one, where it stopped and what it counted.
struct LogIndex::Batch {
    // Offsets from the start of the file, not of the reading, so they go into the index as they
    // are.
    QList<quint64> starts;
    qint64 done = 0;
    qint64 total = 0;
    bool last = false;
    quint64 end = 0; // one past the last whole line read
    QByteArray tail;
    QByteArray identity;
    QString problem;
    // Filled in the last batch alone, so groups(), senders() and rawLines() do not change until a
    // reading is done, while lineCount() grows with each batch.
    Counts counts;
};

namespace {

// Reads the file from a line's start to the size it had when opened, handing each batch of
// lines to post. A line longer than the bytes read at once is counted by its first bytes.
template <typename Post>
void readLog(const QString& path, qint64 from, const std::atomic_bool& stop, const Post& post) {
    auto batch = std::make_shared<LogIndex::Batch>();
    batch->last = true;
    // Taken before the file is opened. If another file takes the name in between, the identity is
    // the old file's, and the follower's first check sees the difference and has the log read
    // again.
    batch->identity = fileIdentity(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from)) {
        batch->problem = file.errorString();
        post(batch);
        return;
    }
    // The reading stops at this size even if the game writes on meanwhile; otherwise it could
    // chase a growing file. The follower reports what came later.
    batch->total = file.size();
    LogIndex::Counts counts;
    QByteArray buffer(kChunkBytes, Qt::Uninitialized);
    qsizetype kept = 0;      // bytes of an unfinished line at the buffer's start
    qint64 at = from;        // the file offset of the buffer's first byte
    bool inLongLine = false; // the buffer holds the middle of a line counted already
    qint64 reported = from;
    while (!stop.load(std::memory_order_relaxed) && at + kept < batch->total) {
        const qint64 wanted = std::min<qint64>(buffer.size() - kept, batch->total - at - kept);
        const qint64 got = file.read(buffer.data() + kept, wanted);
        if (got <= 0)
            break;
        const char* bytes = buffer.constData();
        const qsizetype filled = kept + qsizetype(got);
        qsizetype lineStart = 0;
        // The bytes kept from the last round were searched already and hold no line end, so the
        // search starts after them.
        qsizetype scan = kept;
        while (const void* found = std::memchr(bytes + scan, '\n', std::size_t(filled - scan))) {
            const qsizetype lineEnd = static_cast<const char*>(found) - bytes + 1;
            if (!inLongLine) {
                batch->starts.append(quint64(at + lineStart));
                counts.count(QByteArrayView(bytes + lineStart, lineEnd - lineStart));
            }
            inLongLine = false;
            lineStart = lineEnd;
            scan = lineEnd;
        }
        // Without emptying the full buffer here, the next read would have room for 0 bytes and the
        // loop would end in the middle of the line.
        if (lineStart == 0 && filled == buffer.size()) {
            // A line longer than the buffer: counted now, its end found later.
            if (!inLongLine) {
                batch->starts.append(quint64(at));
                counts.count(QByteArrayView(bytes, filled));
            }
            inLongLine = true;
            lineStart = filled;
        }
        // The unfinished line moves to the front and the next read goes on behind it. With
        // "ab\ncd" read at offset 100, the line at 100 is recorded, "cd" is kept (2 bytes) and at
        // becomes 103.
        kept = filled - lineStart;
        std::memmove(buffer.data(), bytes + lineStart, std::size_t(kept));
        at += lineStart;
        if (!inLongLine)
            batch->end = quint64(at);
        // Nothing is posted inside a long line, so a batch ends after a whole line, and the long
        // line's start is still in this batch if it must be taken out below.
        if (!inLongLine && at - reported >= kReportBytes) {
            reported = at;
            auto next = std::make_shared<LogIndex::Batch>();
            std::swap(next->starts, batch->starts);
            next->end = batch->end;
            next->done = at;
            next->total = batch->total;
            post(next);
        }
    }
    if (inLongLine && !batch->starts.isEmpty()) {
        // The long line has no end yet: it is read again once it has.
        batch->starts.removeLast();
    }
    // No line was finished. A reading from 500 that finds half a line ends at 500 again, so the
    // index's end does not fall back to 0.
    if (batch->end == 0)
        batch->end = quint64(from);
    // Read from the file again, since the tail can begin before this reading did: with end at 1000
    // it is bytes 936 to 999, even if the reading started at 990.
    const qint64 tailBytes = std::min<qint64>(qint64(batch->end), LogFollower::kTailBytes);
    if (tailBytes > 0 && file.seek(qint64(batch->end) - tailBytes))
        batch->tail = file.read(tailBytes);
    batch->done = qint64(batch->end);
    batch->counts = std::move(counts);
    post(batch);
}

} // namespace

LogIndex::LogIndex(QObject* parent)
    : QObject(parent) {
    // One reading runs at a time. Growth during one is only noted, and readingDone() starts the
    // next from where that one ended.
    connect(&follower_, &LogFollower::grown, this, [this](qint64 size) {
        fileSize_ = size;
        if (reader_)
            grewWhileReading_ = true;
        else
            startReading(qint64(offsets_.end()));
    });
    connect(&follower_, &LogFollower::replaced, this, &LogIndex::readAgain);
    // The follower is left running: when the file is back it emits replaced(), which leads to
    // readAgain().
    connect(&follower_, &LogFollower::missing, this, [this] {
        // Its lines can no longer be read: they are gone until it comes back.
        stopReading();
        const bool hadLines = lineCount() > 0;
        clearLines();
        state_ = State::Missing;
        if (hadLines)
            emit restarted();
        emit fileMissing();
    });
}

// The thread must have ended before its QThread is destroyed, and it posts to this object until
// then.
LogIndex::~LogIndex() {
    stopReading();
}

void LogIndex::open(const QString& path) {
    close();
    emit restarted();
    path_ = path;
    state_ = State::Indexing;
    if (!QFileInfo(path).isFile()) {
        state_ = State::Missing;
        // An end of 0 and no identity make whatever file turns up count as a new one. follow()
        // checks at once, so fileMissing() is emitted before open() returns.
        follower_.follow(path_, 0, {}, {});
        return;
    }
    startReading(0);
}

void LogIndex::close() {
    stopReading();
    follower_.stop();
    path_.clear();
    state_ = State::Closed;
    problem_.clear();
    clearLines();
}

void LogIndex::clearLines() {
    offsets_.clear();
    fileSize_ = 0;
    rawLines_ = 0;
    groups_.clear();
    groupAt_.clear();
    senderLines_.clear();
}

void LogIndex::readAgain() {
    // A copy, because close() clears path_.
    const QString path = path_;
    close();
    path_ = path;
    state_ = State::Indexing;
    emit restarted();
    startReading(0);
}

// from must be the start of a line: 0, or the end of the last whole line in the index.
void LogIndex::startReading(qint64 from) {
    stopReading();
    grewWhileReading_ = false;
    const quint64 generation = ++generation_;
    stopReader_ = std::make_shared<std::atomic_bool>(false);
    // Runs on the reading thread. The queued call brings the batch to this object's thread, so the
    // members need no lock; the generation tells a late batch from a current one.
    const auto post = [this, generation](const std::shared_ptr<Batch>& batch) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, batch] {
                if (batch->last)
                    readingDone(generation, batch);
                else
                    takeBatch(generation, batch);
            },
            Qt::QueuedConnection);
    };
    // The thread gets its own copy of the path and a share of the stop flag, so it reads no member
    // while this thread changes them.
    reader_.reset(QThread::create(
        [path = path_, from, stop = stopReader_, post] { readLog(path, from, *stop, post); }));
    reader_->start();
}

void LogIndex::stopReading() {
    ++generation_; // what the stopped thread has posted is dropped
    if (!reader_)
        return;
    stopReader_->store(true);
    // Blocks until the thread sees the flag, which it looks at once for each buffer read. The
    // thread's posts are queued and do not wait for this one, so the two cannot lock each other.
    reader_->wait();
    reader_.reset();
}

void LogIndex::takeBatch(quint64 generation, const std::shared_ptr<Batch>& batch) {
    if (generation != generation_)
        return;
    const qsizetype first = offsets_.size();
    for (quint64 start : std::as_const(batch->starts))
        offsets_.append(start);
    // The last line has no following start to mark where it ends, so the end must be set before
    // linesAdded() lets anyone read it.
    offsets_.setEnd(batch->end);
    if (state_ == State::Indexing)
        emit progress(batch->done, batch->total);
    if (offsets_.size() > first)
        emit linesAdded(first, offsets_.size() - first);
}

void LogIndex::readingDone(quint64 generation, const std::shared_ptr<Batch>& batch) {
    if (generation != generation_)
        return;
    // The last batch is posted from inside the thread, which may still be finishing when it
    // arrives here.
    reader_->wait();
    reader_.reset();
    if (!batch->problem.isEmpty()) {
        state_ = State::Failed;
        problem_ = u"Cannot read the log: %1"_s.arg(batch->problem);
        emit failed();
        return;
    }
    const qsizetype first = offsets_.size();
    for (quint64 start : std::as_const(batch->starts))
        offsets_.append(start);
    offsets_.setEnd(batch->end);
    // The follower may have seen the file longer than it was when this reading opened it.
    fileSize_ = std::max(fileSize_, batch->total);
    merge(batch->counts);
    const bool wasIndexing = state_ == State::Indexing;
    state_ = State::Following;
    if (wasIndexing) {
        emit progress(batch->done, batch->total);
        // Only the first reading starts the follower. follow() checks the file at once, and its
        // signals can start another reading or clear the index before the next line runs.
        follower_.follow(path_, qint64(batch->end), batch->tail, batch->identity);
    } else {
        follower_.readTo(qint64(batch->end), batch->tail);
    }
    if (offsets_.size() > first)
        emit linesAdded(first, offsets_.size() - first);
    if (wasIndexing)
        emit indexed();
    // The state is looked at again because the signals above may have led to another log or a
    // missing file. A reading begun inside follow() has reset the flag, so it is not started
    // twice.
    if (grewWhileReading_ && state_ == State::Following)
        startReading(qint64(offsets_.end()));
}

// Adds to the totals, since a later reading counts only its own lines: a group with 10 lines and 3
// new ones comes to 13. New groups go to the end, which keeps the order first seen.
void LogIndex::merge(const Counts& counts) {
    rawLines_ += counts.raw;
    for (const Counts::Group& group : counts.groups) {
        const QString key = codepage::toUnicode(QByteArrayView(group.key));
        auto at = groupAt_.find(key);
        if (at == groupAt_.end()) {
            at = groupAt_.insert(key, qsizetype(groups_.size()));
            groups_.push_back({key, codepage::toUnicode(QByteArrayView(group.name)),
                               kindOf(QByteArrayView(group.key)), 0});
        }
        groups_[std::size_t(*at)].lines += group.lines;
    }
    for (const auto& [name, lines] : counts.senders)
        senderLines_[codepage::toUnicode(QByteArrayView(name))] += lines;
}

QList<LogGroup> LogIndex::groups() const {
    return QList<LogGroup>(groups_.begin(), groups_.end());
}

QList<LogSender> LogIndex::senders() const {
    QList<LogSender> all;
    all.reserve(senderLines_.size());
    for (auto at = senderLines_.cbegin(); at != senderLines_.cend(); ++at)
        all.append({at.key(), at.value()});
    // The hash has no order of its own. The comparison goes by character code, so "Zed" comes
    // before "adam".
    std::sort(all.begin(), all.end(),
              [](const LogSender& a, const LogSender& b) { return a.name < b.name; });
    return all;
}

QList<QByteArray> LogIndex::readRange(qsizetype first, qsizetype count) const {
    QList<QByteArray> read;
    if (first < 0 || count <= 0 || first >= lineCount())
        return read;
    count = std::min(count, lineCount() - first);
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(offsets_.start(first))))
        return read;
    read.reserve(count);
    for (qsizetype line = first; line < first + count; ++line) {
        const qint64 start = qint64(offsets_.start(line));
        const qint64 length = qint64(offsets_.lineEnd(line)) - start;
        // Lines lie end to end, so the file is usually in place already; a seek is needed after a
        // line that was cut at kMaxLineBytes.
        if (file.pos() != start && !file.seek(start))
            break;
        QByteArray bytes = file.read(std::min(length, kMaxLineBytes));
        if (bytes.size() < std::min(length, kMaxLineBytes))
            break; // the file is shorter than the index: it is being replaced
        // A cut line stops before its line end, so there is none to take off.
        if (length <= kMaxLineBytes)
            bytes.truncate(withoutLineEnd(bytes).size());
        read.append(std::move(bytes));
    }
    return read;
}

// Empty for a blank line as well as for one that is out of range or cannot be read.
QByteArray LogIndex::lineBytes(qsizetype line) const {
    const QList<QByteArray> read = readRange(line, 1);
    return read.isEmpty() ? QByteArray() : read.first();
}

QList<QByteArray> LogIndex::linesBytes(qsizetype first, qsizetype count) const {
    return readRange(first, count);
}

QList<LogLine> LogIndex::lines(qsizetype first, qsizetype count) const {
    QList<LogLine> read;
    const QList<QByteArray> bytes = readRange(first, count);
    read.reserve(bytes.size());
    for (const QByteArray& line : bytes)
        read.append(readLine(line));
    return read;
}

} // namespace chatlog
