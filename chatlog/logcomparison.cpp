// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlog/logcomparison.h"

#include "core/chatlog/logfilter.h"
#include "core/chatlog/logindex.h"
#include "core/script/runpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

using chatlog::Arrival;
using chatlog::LogIndex;

namespace {

// The player's own lines looked at, the latest of them: a run is recent.
constexpr qsizetype kOwnLines = 500;

// Where the last run seen starts: the last of the player's lines that says what the first public
// row says. Keeps the lines from there on, none when no run is seen; returns its time.
qint64 lastRunSeen(const QList<chatlog::PreviewLine>& rows, QList<chatlog::LogLine>& lines) {
    // The run is anchored on the first row spoken in public; rows before it that are not public
    // are passed over, as they give no line to look for.
    const auto first =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.publicChat; });
    if (first != rows.end()) {
        // Both sides go through comparableText, so the script's text and the log's are compared in
        // the same form.
        const QString text = chatlog::comparableText(first->text);
        // Searched from the newest line back, so an earlier run of the same script is left out.
        // With lines A, B, A, B and a first public row A, the match is at 2 and the last A, B are
        // kept.
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            if (chatlog::comparableText(lines[i].text) == text) {
                lines = lines.mid(i);
                return lines.first().time;
            }
        }
    }
    // With no public row or no match the list is emptied, so the time 0 returned here cannot let
    // older lines count as part of a run.
    lines.clear();
    return 0;
}

QString seconds(qint64 milliseconds) {
    return runpreview::secondsText(milliseconds, QLocale());
}

} // namespace

// The preview is held by reference and must outlive this widget. The check box is a child of the
// parent, not of this widget: the comparison hides itself while it is off, and a box inside it
// would vanish too.
LogComparison::LogComparison(const runpreview::Preview& preview,
                             gameinstalls::Environment environment, QWidget* parent)
    : QWidget(parent)
    , preview_(preview)
    , environment_(std::move(environment))
    , toggle_(new QCheckBox(QStringLiteral("Compare with the log"), parent))
    , logs_(new QComboBox(this))
    , sinceOn_(new QCheckBox(QStringLiteral("After"), this))
    , sinceTime_(new QDateTimeEdit(this))
    , summary_(new QLabel(this))
    , again_(new QTimer(this)) {
    setObjectName(QStringLiteral("LogComparison"));
    toggle_->setObjectName(QStringLiteral("chkCompareLog"));
    toggle_->setToolTip(QStringLiteral(
        "After you ran the script in the game: the lines your character said, from the chat "
        "log, beside the rows, on time or not, and those that never came."));
    logs_->setObjectName(QStringLiteral("cboCompareLog"));
    logs_->setAccessibleName(QStringLiteral("Chat log to compare with"));
    logs_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    logs_->setMinimumContentsLength(10);
    sinceOn_->setObjectName(QStringLiteral("chkCompareSince"));
    sinceOn_->setToolTip(QStringLiteral("Unticked: from the last run seen in the log."));
    sinceTime_->setObjectName(QStringLiteral("dtCompareSince"));
    sinceTime_->setAccessibleName(QStringLiteral("Lines after"));
    sinceTime_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    sinceTime_->setDateTime(QDateTime::currentDateTime());
    sinceTime_->setEnabled(false);
    summary_->setObjectName(QStringLiteral("lblCompareLog"));
    summary_->setWordWrap(true);

    auto* choose = new QHBoxLayout;
    choose->setContentsMargins(0, 0, 0, 0);
    choose->addWidget(logs_, 1);
    choose->addWidget(sinceOn_);
    choose->addWidget(sinceTime_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choose);
    layout->addWidget(summary_);
    hide();

    // Starting a running timer begins its wait anew, so a burst of signals from the index and the
    // filter ends in one compare(), 100 ms after the last of them.
    again_->setSingleShot(true);
    again_->setInterval(100);
    connect(again_, &QTimer::timeout, this, &LogComparison::compare);
    connect(toggle_, &QCheckBox::toggled, this, &LogComparison::setComparing);
    // The activated signal comes only from the player's choice, not from setCurrentIndex(), so
    // code that changes the entry has to call openChosen() itself, as compareWith() does.
    connect(logs_, &QComboBox::activated, this, &LogComparison::openChosen);
    connect(sinceOn_, &QCheckBox::toggled, this, [this](bool on) {
        sinceTime_->setEnabled(on);
        setSince(on ? std::optional(sinceTime_->dateTime().toSecsSinceEpoch()) : std::nullopt);
    });
    // The time can also change while the box is unticked; it counts only once the box is ticked,
    // whose handler then reads it.
    connect(sinceTime_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& time) {
        if (sinceOn_->isChecked())
            setSince(time.toSecsSinceEpoch());
    });
}

LogComparison::~LogComparison() = default;

// The index exists just while the comparison is on, so its pointer doubles as the on/off state.
bool LogComparison::comparing() const {
    return index_ != nullptr;
}

void LogComparison::setComparing(bool on) {
    if (on == comparing())
        return;
    // The box's toggled signal leads back here, and comparing() changes only when index_ does,
    // further down. Unblocked, a call from code would enter a second time before that and make a
    // second index and filter.
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(on);
    setVisible(on);
    if (!on) {
        // The filter was built on the index, so it goes first. Both pointers are then cleared, as
        // comparing() and compare() test or use them.
        delete filter_;
        delete index_;
        filter_ = nullptr;
        index_ = nullptr;
        comparison_ = {};
        arrivalOfRow_.clear();
        emit compared();
        return;
    }
    // From here on comparing() is true, which openChosen() needs below.
    index_ = new LogIndex(this);
    filter_ = new chatlog::LogFilter(*index_, this);
    const auto compareSoon = [this] { again_->start(); };
    connect(filter_, &chatlog::LogFilter::linesFound, this, compareSoon);
    for (auto said : {&chatlog::LogFilter::finished, &chatlog::LogFilter::reset})
        connect(filter_, said, this, compareSoon);
    for (auto said : {&LogIndex::failed, &LogIndex::fileMissing, &LogIndex::indexed})
        connect(index_, said, this, compareSoon);
    // The list is filled before openChosen() reads its current entry; the first item added to an
    // empty combo box becomes the current one.
    findLogs();
    openChosen();
}

void LogComparison::findLogs() {
    found_ = chatlog::findLogs(environment_);
    logs_->clear();
    for (const chatlog::ChatWindowLog& window : std::as_const(found_.windows)) {
        if (!window.exists)
            continue;
        // The three names are put in by one arg() call, so a name that itself contains something
        // like %2 is not filled in again. A window without a name shows its window value instead.
        logs_->addItem(QStringLiteral("%1 (%2, %3)")
                           .arg(window.windowName.isEmpty() ? window.window : window.windowName,
                                window.account, window.character),
                       window.path);
        logs_->setItemData(logs_->count() - 1, QDir::toNativeSeparators(window.path),
                           Qt::ToolTipRole);
    }
}

// Turning the comparison on fills the list and opens its first log; the log asked for is chosen
// after that, so the refill cannot undo the choice.
void LogComparison::compareWith(const QString& logPath) {
    if (!comparing())
        setComparing(true);
    int at = logs_->findData(logPath);
    // A log that was not found gets an entry of its own, shown by its path. It lasts until
    // findLogs() clears the list, the next time the comparison is turned on.
    if (at < 0) {
        logs_->addItem(QDir::toNativeSeparators(logPath), logPath);
        at = logs_->count() - 1;
    }
    logs_->setCurrentIndex(at);
    openChosen();
}

void LogComparison::openChosen() {
    if (!comparing())
        return;
    const QString path = logs_->currentData().toString();
    // With an empty list there is no current data. The index is closed and the comparison made at
    // once, so the summary says that no log was found.
    if (path.isEmpty()) {
        index_->close();
        compare();
        return;
    }
    // Choosing the log already open does nothing, so it is not read from the start again.
    if (path != index_->path()) {
        index_->open(path);
        searchOwnLines();
    }
}

void LogComparison::setSince(std::optional<qint64> since) {
    since_ = since;
    // A time set from code is also shown in the controls. Their signals are blocked, or the tick
    // and the new time would each call setSince() again.
    if (!sinceOn_->isChecked() && since) {
        const QSignalBlocker quiet(sinceOn_);
        sinceOn_->setChecked(true);
        sinceTime_->setEnabled(true);
        const QSignalBlocker quietTime(sinceTime_);
        sinceTime_->setDateTime(QDateTime::fromSecsSinceEpoch(*since));
    }
    again_->start();
}

void LogComparison::previewChanged() {
    if (!comparing())
        return;
    // Only a changed name needs a new search in the log; changed rows are matched against the
    // lines already found.
    if (preview_.context().names.me != me_)
        searchOwnLines();
    again_->start();
}

void LogComparison::searchOwnLines() {
    // The name searched for is remembered, so that previewChanged() can tell when it differs and
    // compare() uses the name the lines were found by.
    me_ = preview_.context().names.me;
    chatlog::LogSearch search;
    // No name, no lines: the search for a name no line has.
    search.senders << (me_.isEmpty() ? QStringLiteral("\"") : me_);
    filter_->setSearch(search);
}

void LogComparison::compare() {
    // The old result goes first: the timer may still fire after the comparison was turned off, and
    // then an empty result is what stands.
    comparison_ = {};
    arrivalOfRow_.clear();
    if (comparing() && !me_.isEmpty()) {
        // The rows as the comparison reads them.
        QList<chatlog::PreviewLine> rows;
        for (const runpreview::Row& row : preview_.rows())
            rows.append({row.at, row.view.publicChat, row.view.text()});
        // The latest of the player's own lines, read.
        const qsizetype count = filter_->count();
        // With 1200 lines found, reading starts at the 700th. Lines are read one by one, since
        // lines of one sender need not stand next to each other in the index.
        QList<chatlog::LogLine> lines;
        for (qsizetype found = std::max<qsizetype>(0, count - kOwnLines); found < count; ++found)
            lines << index_->lines(filter_->lineAt(found), 1);
        // lastRunSeen() also cuts the list down to the run, so it has to be called before
        // compareRun() gets the list. With a time given, the list goes over uncut.
        const qint64 since = since_ ? *since_ : lastRunSeen(rows, lines);
        comparison_ = chatlog::compareRun(rows, me_, since, lines);
        // Before a line of the run came, the rows wait for it: none is missing yet.
        for (qsizetype i = 0; i < comparison_.rows.size() && comparison_.came > 0; ++i)
            arrivalOfRow_.insert(comparison_.rows[i].row, i);
    }
    summary_->setText(summary());
    emit compared();
}

QString LogComparison::arrivalText(qsizetype row) const {
    const auto found = arrivalOfRow_.find(row);
    if (found == arrivalOfRow_.end())
        return {};
    // The map's values are positions in comparison_.rows. compare() builds both together and
    // setComparing() clears both, so a position found here is valid.
    const chatlog::RowArrival& arrival = comparison_.rows[*found];
    switch (arrival.arrival) {
    case Arrival::OnTime:
        return QStringLiteral("\u2713 came at %1, on time").arg(seconds(arrival.seen));
    case Arrival::OutOfTime:
        // The gap is shown without its sign, and the sign picks the word: above zero is late,
        // otherwise early.
        return QStringLiteral("came at %1: %2 %3")
            .arg(seconds(arrival.seen), seconds(std::abs(arrival.late())),
                 arrival.late() > 0 ? QStringLiteral("late") : QStringLiteral("early"));
    case Arrival::Missing:
        break;
    }
    return QStringLiteral("never came: another script stopped it, or the flood protection held "
                          "it back");
}

// Out of time and missing both count as faults. A row without an entry does not, which covers rows
// not public and the wait before a first line came.
bool LogComparison::arrivalFault(qsizetype row) const {
    const auto found = arrivalOfRow_.find(row);
    return found != arrivalOfRow_.end() &&
           comparison_.rows[*found].arrival != chatlog::Arrival::OnTime;
}

// The checks go from the outermost cause inward, as each later message makes sense only once the
// earlier causes are ruled out: no log, a log that failed, no name, nothing public, nothing came.
QString LogComparison::summary() const {
    if (!comparing())
        return {};
    if (logs_->count() == 0)
        return QStringLiteral("No chat log was found: Tools > View Chat Log says how to turn "
                              "logging on in the game.");
    if (index_->state() == LogIndex::State::Failed)
        return index_->problem();
    if (me_.isEmpty())
        return QStringLiteral("Type your character's name for %m: the lines are found by it.");
    const qsizetype rows = comparison_.rows.size();
    if (rows == 0)
        return QStringLiteral("The script says nothing in public to look for.");
    if (comparison_.came == 0)
        return QStringLiteral("None of the %1 public lines came yet.").arg(rows);
    // With 4 rows, 3 came, 1 of them out of time and 1 missing, this builds "3 of 4 lines came, 1
    // out of time; 1 never came."
    QString said = QStringLiteral("%1 of %2 lines came").arg(comparison_.came).arg(rows);
    if (comparison_.outOfTime == 0)
        said += QStringLiteral(", on time");
    else
        said += QStringLiteral(", %1 out of time").arg(comparison_.outOfTime);
    if (comparison_.missing > 0)
        said += QStringLiteral("; %1 never came").arg(comparison_.missing);
    return said + u'.';
}
