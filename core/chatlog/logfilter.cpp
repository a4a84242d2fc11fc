// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chatlog/logfilter.h"

#include "core/game/codepage.h"

#include <QFile>

#include <array>
#include <string>
#include <string_view>

namespace chatlog {

namespace {

// Windows-1252 in one case: each capital letter as its small one.
const std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = static_cast<unsigned char>(b);
    for (std::size_t b = 'A'; b <= 'Z'; ++b)
        table[b] = static_cast<unsigned char>(b + 0x20);
    // The accented capitals lie 0x20 below their small letters, as 0xC4 (Ä) and 0xE4 (ä) do.
    // Shifting 0xD7 as well would make the multiplication sign equal to the division sign at 0xF7.
    for (std::size_t b = 0xC0; b <= 0xDE; ++b) {
        if (b != 0xD7) // the multiplication sign
            table[b] = static_cast<unsigned char>(b + 0x20);
    }
    table[0x8A] = 0x9A; // Š š
    table[0x8C] = 0x9C; // Œ œ
    table[0x8E] = 0x9E; // Ž ž
    table[0x9F] = 0xFF; // Ÿ ÿ
    return table;
}();

void foldInto(QByteArrayView bytes, std::string& out) {
    out.resize(std::size_t(bytes.size()));
    // Read as unsigned, since bytes from 0x80 up would be negative indexes into the table where
    // char is signed.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(kFolded[in[i]]);
}

// The bytes of a text in the log's code page, in one case when folded; nothing when the code
// page has no byte for one of its characters, so that no line can hold it.
std::optional<std::string> bytesOf(QStringView text, bool folded) {
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        const std::optional<char> byte = codepage::byteOf(c.unicode());
        if (!byte)
            return std::nullopt;
        bytes += folded ? static_cast<char>(kFolded[static_cast<unsigned char>(*byte)]) : *byte;
    }
    return bytes;
}

bool containsFolded(const QStringList& within, const QString& text) {
    return std::any_of(within.begin(), within.end(), [&text](const QString& each) {
        return each.compare(text, Qt::CaseInsensitive) == 0;
    });
}

// A search as bytes of the log's code page, tested against a line's bytes.
class ByteSearch {
public:
    // Turns the search into bytes once, so that each line is tested without decoding it. Group
    // keys keep their case, while senders and words are folded to match the folded line.
    explicit ByteSearch(const LogSearch& search)
        : from_(search.from)
        , to_(search.to) {
        for (const QString& key : search.groups) {
            if (std::optional<std::string> bytes = bytesOf(key, false))
                groups_.push_back(std::move(*bytes));
        }
        for (const QString& sender : search.senders) {
            if (std::optional<std::string> bytes = bytesOf(sender, true))
                senders_.push_back(std::move(*bytes));
        }
        for (const QString& word : search.wordList()) {
            // Every word must be in the line, so one that the code page cannot write rules out all
            // lines. Groups and senders are alternatives: one that cannot be written is just
            // dropped from its list.
            if (std::optional<std::string> bytes = bytesOf(word, true))
                words_.push_back(std::move(*bytes));
            else
                none_ = true;
        }
        // When every group or sender asked for was dropped, the empty list must not be taken for
        // "no restriction", so nothing passes.
        none_ = none_ || (groups_.empty() && !search.groups.isEmpty()) ||
                (senders_.empty() && !search.senders.isEmpty());
        anyGroup_ = search.groups.isEmpty();
        anySender_ = search.senders.isEmpty();
    }

    // Tests one line, without its line end. It writes to folded_ as it goes, so one object must
    // not be shared between threads.
    bool passes(QByteArrayView line) {
        if (none_)
            return false;
        const std::optional<LineParts> parts = partsOf(line);
        if (!parts) {
            // Without parts there is no group, sender or time to compare, so the line passes only
            // a search that asks for none of them, and its words are looked for in the whole line.
            return anyGroup_ && anySender_ && !from_ && !to_ && hasWords(line);
        }
        if (!anyGroup_) {
            const std::string_view key(line.data() + parts->keyStart,
                                       std::size_t(parts->keyLength));
            if (std::find(groups_.begin(), groups_.end(), key) == groups_.end())
                return false;
        }
        if (!anySender_) {
            // folded_ is scratch space shared with hasWords(), which overwrites it; the sender
            // must be compared before the words are looked for.
            foldInto(line.sliced(parts->senderStart, parts->senderLength), folded_);
            if (std::find(senders_.begin(), senders_.end(), folded_) == senders_.end())
                return false;
        }
        if ((from_ && parts->time < *from_) || (to_ && parts->time > *to_))
            return false;
        return hasWords(line.sliced(parts->textStart));
    }

private:
    bool hasWords(QByteArrayView text) {
        if (words_.empty())
            return true;
        foldInto(text, folded_);
        return std::all_of(words_.begin(), words_.end(), [this](const std::string& word) {
            return folded_.find(word) != std::string::npos;
        });
    }

    std::vector<std::string> groups_;
    std::vector<std::string> senders_;
    std::vector<std::string> words_;
    std::optional<qint64> from_;
    std::optional<qint64> to_;
    bool anyGroup_ = true;
    bool anySender_ = true;
    bool none_ = false;
    std::string folded_;
};

constexpr qsizetype kChunkBytes = qsizetype{2} << 20;
// The lines looked at between two reports.
constexpr qsizetype kReportLines = 65536;

} // namespace

QStringList LogSearch::wordList() const {
    return words.split(u' ', Qt::SkipEmptyParts);
}

bool LogSearch::findsAll() const {
    return groups.isEmpty() && senders.isEmpty() && wordList().isEmpty() && !from && !to;
}

// For each part, an empty list in wider lets everything through, while an empty list here against
// a filled one there is broader and fails. Each of the wider search's words must be contained in
// one of these: "hello" narrows "hel", but "hel" does not narrow "hello".
bool LogSearch::narrows(const LogSearch& wider) const {
    const auto within = [](const QStringList& narrow, const QStringList& wide) {
        return wide.isEmpty() ||
               (!narrow.isEmpty() &&
                std::all_of(narrow.begin(), narrow.end(),
                            [&wide](const QString& each) { return containsFolded(wide, each); }));
    };
    if (!within(groups, wider.groups) || !within(senders, wider.senders))
        return false;
    if ((wider.from && (!from || *from < *wider.from)) || (wider.to && (!to || *to > *wider.to)))
        return false;
    const QStringList mine = wordList();
    const QStringList theirs = wider.wordList();
    return std::all_of(theirs.begin(), theirs.end(), [&mine](const QString& word) {
        return std::any_of(mine.begin(), mine.end(), [&word](const QString& longer) {
            return longer.contains(word, Qt::CaseInsensitive);
        });
    });
}

bool passes(const LogSearch& search, QByteArrayView line) {
    return ByteSearch(search).passes(line);
}

// What the searching thread hands over: the lines found since the last batch, and how far it has
// come.
struct LogFilter::Batch {
    std::vector<quint32> found;
    qsizetype decided = 0; // every line before it is looked at
    qint64 done = 0;
    qint64 total = 0;
    bool last = false;
    bool fileShort = false; // the file is shorter than the index: it is being read again
};

namespace {

// Reads lines by their index, a piece of the file at a time.
class LineReader {
public:
    LineReader(const QString& path, const LineOffsets& offsets)
        : file_(path)
        , offsets_(offsets) {
        // A file that does not open is noticed at the first call of line(), which then returns
        // nothing.
        open_ = file_.open(QIODevice::ReadOnly);
    }

    // The line's bytes without its line end; nothing once the file is shorter than the index.
    std::optional<QByteArrayView> line(qsizetype line) {
        const qint64 start = qint64(offsets_.start(line));
        const qint64 end =
            std::min(qint64(offsets_.lineEnd(line)), start + LogIndex::kMaxLineBytes);
        // The line is not wholly in the buffer, so a new piece is read that begins at this line.
        // Lines asked for in ascending order thus cost one read for many lines.
        if (start < at_ || end > at_ + buffer_.size()) {
            if (!open_ || !file_.seek(start))
                return std::nullopt;
            // A line longer than a chunk is still read whole, up to the limit set on end above.
            buffer_ = file_.read(std::max<qint64>(kChunkBytes, end - start));
            at_ = start;
            if (end > at_ + buffer_.size())
                return std::nullopt;
        }
        return withoutLineEnd(QByteArrayView(buffer_).sliced(start - at_, end - start));
    }

private:
    QFile file_;
    const LineOffsets& offsets_;
    bool open_ = false;
    QByteArray buffer_;
    qint64 at_ = 0;
};

// What one run of the searching thread looks at: the lines of candidates, then those from
// rangeFirst to rangeLast - 1.
struct SearchWork {
    // The thread works on its own copies of the path, the offsets and the search, so the filter
    // and its index can change while it runs.
    QString path;
    LineOffsets offsets;
    LogSearch search;
    std::vector<quint32> candidates;
    qsizetype rangeFirst = 0;
    qsizetype rangeLast = 0;
};

// Runs on the searching thread and gives its results away only through post. Both the candidates
// and the range are in ascending order, and the candidates lie before rangeFirst, so the lines
// found come out in the log's order.
template <typename Post>
void searchLog(const SearchWork& work, const std::atomic_bool& stop, const Post& post) {
    const std::vector<quint32>& candidates = work.candidates;
    const qsizetype rangeFirst = work.rangeFirst;
    const qsizetype rangeLast = work.rangeLast;
    ByteSearch test(work.search);
    LineReader reader(work.path, work.offsets);
    auto batch = std::make_shared<LogFilter::Batch>();
    const qint64 total = qint64(candidates.size()) + (rangeLast - rangeFirst);
    qint64 done = 0;
    bool ended = false;
    const auto look = [&](qsizetype line) {
        const std::optional<QByteArrayView> bytes = reader.line(line);
        if (!bytes) {
            ended = true;
            return;
        }
        if (test.passes(*bytes))
            batch->found.push_back(quint32(line));
        batch->decided = line + 1;
        if (++done % kReportLines == 0) {
            batch->done = done;
            batch->total = total;
            // The batch posted belongs to the receiver from here on; the exchange puts a fresh one
            // in its place so that this thread no longer writes to it.
            post(std::exchange(batch, std::make_shared<LogFilter::Batch>()));
            batch->decided = line + 1;
        }
    };
    for (std::size_t i = 0; i < candidates.size() && !ended && !stop; ++i)
        look(qsizetype(candidates[i]));
    // The lines before rangeFirst that are not candidates were ruled out by the wider search. With
    // a last candidate of 700 and a rangeFirst of 1000, decided goes from 701 to 1000.
    batch->decided = std::max(batch->decided, rangeFirst);
    for (qsizetype line = rangeFirst; line < rangeLast && !ended && !stop; ++line)
        look(line);
    batch->done = done;
    batch->total = total;
    // A last batch is posted even when the run found nothing, as take() needs it to clear the
    // worker away.
    batch->last = true;
    batch->fileShort = ended;
    post(batch);
}

} // namespace

// The index is held by reference and must outlive the filter.
LogFilter::LogFilter(LogIndex& index, QObject* parent)
    : QObject(parent)
    , index_(index) {
    connect(&index_, &LogIndex::linesAdded, this, &LogFilter::addLines);
    connect(&index_, &LogIndex::restarted, this, &LogFilter::restart);
}

LogFilter::~LogFilter() {
    // The thread has to end before worker_ is destroyed, since Qt does not allow a running QThread
    // to be deleted.
    stop();
}

qsizetype LogFilter::count() const {
    // When everything passes, found_ stays empty and a row is simply the index's line number.
    return all_ ? index_.lineCount() : qsizetype(found_.size());
}

qsizetype LogFilter::lineAt(qsizetype row) const {
    return all_ ? row : qsizetype(found_[std::size_t(row)]);
}

void LogFilter::setSearch(const LogSearch& search) {
    // Compared before search_ is replaced below. After a search that finds everything, found_
    // holds no lines to narrow from, so that case starts from the first line.
    const bool narrowing = !all_ && search.narrows(search_);
    stop();
    std::vector<quint32> candidates;
    // found_ and decided_ always come from the same batches, so together they cover the lines
    // before decided_. Results still queued when stop() is called are dropped, and their lines
    // fall in the range looked at again.
    const qsizetype rangeFirst = narrowing ? decided_ : 0;
    if (narrowing)
        candidates = std::move(found_);
    found_.clear();
    decided_ = 0;
    search_ = search;
    all_ = search.findsAll();
    emit reset();
    if (all_) {
        if (index_.lineCount() > 0)
            emit linesFound(0, index_.lineCount());
        emit finished();
        return;
    }
    start(std::move(candidates), rangeFirst, index_.lineCount());
}

void LogFilter::start(std::vector<quint32> candidates, qsizetype rangeFirst, qsizetype rangeLast) {
    stop();
    // Each run carries its own number, by which take() tells its batches from those of a run that
    // was stopped.
    const quint64 generation = ++generation_;
    stopWorker_ = std::make_shared<std::atomic_bool>(false);
    const auto post = [this, generation](const std::shared_ptr<Batch>& batch) {
        // The queued call makes take() run on the filter's own thread, so found_ and decided_ need
        // no lock.
        QMetaObject::invokeMethod(
            this, [this, generation, batch] { take(generation, batch); }, Qt::QueuedConnection);
    };
    auto work = std::make_shared<SearchWork>(SearchWork{
        index_.path(), index_.offsets(), search_, std::move(candidates), rangeFirst, rangeLast});
    worker_.reset(
        QThread::create([work, stop = stopWorker_, post] { searchLog(*work, *stop, post); }));
    worker_->start();
}

void LogFilter::stop() {
    // Raised before anything else, so that batches already waiting in the event queue are ignored.
    // The wait below is short, because the thread checks the flag before each line.
    ++generation_;
    if (!worker_)
        return;
    stopWorker_->store(true);
    worker_->wait();
    worker_.reset();
}

void LogFilter::take(quint64 generation, const std::shared_ptr<Batch>& batch) {
    if (generation != generation_)
        return;
    const qsizetype first = qsizetype(found_.size());
    found_.insert(found_.end(), batch->found.begin(), batch->found.end());
    decided_ = std::max(decided_, batch->decided);
    if (qsizetype(found_.size()) > first)
        emit linesFound(first, qsizetype(found_.size()) - first);
    emit progress(batch->done, batch->total);
    if (!batch->last)
        return;
    // The last batch is posted just before the thread's function returns. worker_ is cleared
    // before finished() is sent or a new run begins, so that searching() is false by then.
    worker_->wait();
    worker_.reset();
    if (batch->fileShort)
        return; // the index reads the file again, and the search starts over with it
    // Lines added during the run were left alone by addLines(), so they are searched now.
    // finished() comes only once no such lines remain.
    if (index_.lineCount() > decided_)
        start({}, decided_, index_.lineCount());
    else
        emit finished();
}

void LogFilter::addLines(qsizetype first, qsizetype count) {
    if (all_) {
        emit linesFound(first, count);
        return;
    }
    // While a run is under way nothing is started here: take() sees the new line count when that
    // run ends.
    if (!worker_)
        start({}, decided_, index_.lineCount());
}

void LogFilter::restart() {
    stop();
    found_.clear();
    decided_ = 0;
    emit reset();
}

} // namespace chatlog
