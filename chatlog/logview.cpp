// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlog/logview.h"

#include "core/chatlog/logfilter.h"
#include "core/chatlog/logindex.h"
#include "core/game/chatmarkup.h"
#include "kit/contrast.h"
#include "kit/wrappedlayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using chatlog::LogLine;

namespace {

// Pixels left free on each side of a cell's text and above and below a row, hence the 2 * kPadding
// in the width and height sums.
constexpr int kPadding = 2;
// The lines kept read, a few screens of them; more are read again when they come into view.
constexpr qsizetype kKeptLines = 2000;
// The order is that of the heading labels and of the header's sections. The text column stands
// last because the header stretches its last section.
enum Column { TimeColumn, ChannelColumn, SenderColumn, TextColumn, ColumnCount };
// Unicode's control pictures stand for characters 0 to 31 at U+2400 onward.
constexpr char16_t kControlPictures = 0x2400;

// A line not in the log's form as it stands, each control character by its symbol.
QString rawText(const QString& text) {
    QString shown = text;
    for (QChar& c : shown) {
        // A tab, character 9, becomes U+2409. A line feed is replaced as well, so such a line
        // holds no line breaks when laid out.
        if (c.unicode() < 0x20)
            c = QChar(char16_t(kControlPictures + c.unicode()));
    }
    return shown;
}

// The time is given in the computer's local time zone.
QString timeText(qint64 unixSeconds) {
    return QDateTime::fromSecsSinceEpoch(unixSeconds)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Prepares once per line what painting, tooltips and screen readers use: the time, the coloured
// runs and the sentence. A line not in the log's form becomes a single run with no colour and no
// link.
LogView::Shown shownOf(LogLine line) {
    LogView::Shown shown;
    if (line.matched) {
        shown.time = timeText(line.time);
        shown.runs = runpreview::chatRunsOf(line.text);
    } else {
        shown.runs = {runpreview::Run{rawText(line.text), std::nullopt, false, {}}};
    }
    QString text;
    for (const runpreview::Run& run : std::as_const(shown.runs))
        text += run.text;
    // The sentence is read out as one, so line breaks become spaces here; the runs keep theirs for
    // the layout.
    text.replace(u'\n', u' ');
    if (line.matched) {
        const QString channel = line.groupName.isEmpty() ? line.groupKey : line.groupName;
        // All parts go in with one arg() call, so a chat text that contains %1 stays as it was
        // written.
        shown.sentence =
            line.sender.isEmpty()
                ? QStringLiteral("%1, %2: %3").arg(shown.time, channel, text)
                : QStringLiteral("%1, %2, %3: %4").arg(shown.time, channel, line.sender, text);
    } else {
        shown.sentence = QStringLiteral("Not in the log's form: %1").arg(text);
    }
    // The line is moved only now, after its fields were read for the sentence.
    shown.line = std::move(line);
    return shown;
}

// A row of the view as screen readers meet it: one list item, read as one sentence.
class RowAccessible final : public QAccessibleInterface {
public:
    RowAccessible(LogView* view, qsizetype row)
        : view_(view)
        , row_(row) {}

    // The view is held by a QPointer, so an interface a screen reader still keeps turns invalid
    // once the view is gone, or once the view has fewer rows than its number.
    bool isValid() const override { return view_ && row_ < view_->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid() || (kind != QAccessible::Name && kind != QAccessible::Value))
            return {};
        return kind == QAccessible::Name ? view_->shown(row_).sentence : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // A row out of view has a null rectangle in the view and so gives one without size here;
    // state() reports the same case as offscreen.
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect inView = view_->rowRect(row_);
        return QRect(view_->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid())
            return state;
        const QList<qsizetype> lines = view_->selectedLines();
        // The selection is given as line numbers of the index, so the row is turned into its line
        // before it is looked up.
        state.selected = lines.contains(view_->lineOf(row_));
        state.focused = view_->hasFocus() && view_->currentRow() == row_;
        state.offscreen = view_->rowRect(row_).isNull();
        return state;
    }

    qsizetype row() const { return row_; }

private:
    QPointer<LogView> view_;
    qsizetype row_;
};

// The view as screen readers meet it: a list of the rows in view.
class ViewAccessible final : public QAccessibleWidget {
public:
    explicit ViewAccessible(LogView* view)
        : QAccessibleWidget(view, QAccessible::List) {}

    // Only rows in view are children, and child 0 is the top row: with row 40 on top, child 2 is
    // row 42. The same index means another row after scrolling.
    int childCount() const override { return int(view()->rowsInView()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return rowInterface(view()->topRow() + index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The role is checked before the cast: the children handed out here are RowAccessible
        // objects, whose role is ListItem.
        if (!child || child->role() != QAccessible::ListItem)
            return -1;
        const qsizetype at = static_cast<const RowAccessible*>(child)->row() - view()->topRow();
        return at >= 0 && at < childCount() ? int(at) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            if (view()->rowRect(view()->topRow() + i).contains(at))
                return child(i);
        }
        return nullptr;
    }

    // The row's interface, the same one each time it is asked for.
    QAccessibleInterface* rowInterface(qsizetype row) const {
        // Registering passes the interface to Qt, which keeps it under an id until it is deleted
        // by that id. Keeping the id by row stops repeated questions from making new objects for
        // one row.
        auto found = rows_.find(row);
        if (found == rows_.end()) {
            auto* made = new RowAccessible(view(), row);
            found = rows_.insert(row, QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(*found);
    }
    // The rows are other lines now.
    void forgetRows() {
        // Interfaces are kept by row number, so they must go when the rows come to mean other
        // lines. The ids are no longer valid after deletion, hence the clearing.
        for (const QAccessible::Id id : std::as_const(rows_))
            QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }

    ~ViewAccessible() override { forgetRows(); }

private:
    LogView* view() const { return static_cast<LogView*>(widget()); }

    mutable QHash<qsizetype, QAccessible::Id> rows_;
};

// Qt asks with the names of an object's class and its base classes. Null for other names leaves
// those objects to their usual interfaces, and the name match is what makes the cast valid.
QAccessibleInterface* accessibleLogView(const QString& className, QObject* object) {
    if (className == QLatin1StringView("LogView") && object && object->isWidgetType())
        return new ViewAccessible(static_cast<LogView*>(object));
    return nullptr;
}

} // namespace

// A row's text laid out at the text column's width, with where each run starts.
struct LogView::Layout {
    QString string;
    std::unique_ptr<QTextLayout> text;
    QList<qsizetype> runStarts;
    int height = 0;
    // The background its colours are made readable on, once it has them.
    QColor coloursFor;
};

// The index and the filter are used by reference and must outlive the view. The view keeps only
// the rows it read, their layouts and the selection; what a row is comes from the filter, what it
// says from the index.
LogView::LogView(const chatlog::LogIndex& index, const chatlog::LogFilter& filter, QWidget* parent)
    : QAbstractScrollArea(parent)
    , index_(index)
    , filter_(filter)
    , header_(new QHeaderView(Qt::Horizontal, this))
    , headings_(new QStandardItemModel(0, ColumnCount, this)) {
    // A static's initializer runs once, so the factory is installed a single time however many
    // views are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleLogView);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    headings_->setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Channel"),
                                          QStringLiteral("Sender"), QStringLiteral("Text")});
    header_->setModel(headings_);
    header_->setSectionsClickable(false);
    header_->setStretchLastSection(true);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setFocusPolicy(Qt::NoFocus);
    const QFontMetrics metrics = fontMetrics();
    // The column is as wide as a time written in zeros in this font, with twice the padding that
    // cell() takes off when it draws.
    header_->resizeSection(TimeColumn,
                           metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) +
                               4 * kPadding);
    header_->resizeSection(ChannelColumn, metrics.averageCharWidth() * 16);
    header_->resizeSection(SenderColumn, metrics.averageCharWidth() * 14);
    // Another column width wraps the text anew, which changes row heights and so how many rows
    // fill the last screen.
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        layouts_.clear();
        updateScrollRange();
        viewport()->update();
    });

    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that came and went would change the viewport's width, and with it the wrapping and the
    // row heights that the bar's own range is worked out from.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackgroundRole(QPalette::Base);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setMouseTracking(true);
    // The bar's value is the number of the top row, not a pixel offset, so one step is one row
    // whatever its height.
    verticalScrollBar()->setSingleStep(1);
    // Scrolling away from the end stops following new lines, and coming back to the end starts it
    // again.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { followEnd_ = value == verticalScrollBar()->maximum(); });

    connect(&filter_, &chatlog::LogFilter::reset, this, &LogView::rowsReset);
    connect(&filter_, &chatlog::LogFilter::linesFound, this, &LogView::rowsAdded);
    // After a restart a line number may stand for other text, so what was kept under the old
    // numbers is dropped.
    connect(&index_, &chatlog::LogIndex::restarted, this, [this] {
        shown_.clear();
        layouts_.clear();
    });
    placeHeader();
}

LogView::~LogView() = default;

qsizetype LogView::rowCount() const {
    return filter_.count();
}

qsizetype LogView::lineOf(qsizetype row) const {
    return filter_.lineAt(row);
}

void LogView::placeHeader() {
    const int height = header_->sizeHint().height();
    // The margin is set first, as it moves the viewport whose geometry places the header in the
    // strip left free above it.
    setViewportMargins(0, height, 0, 0);
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - height, area.width(), height);
}

void LogView::readRows(qsizetype first, qsizetype count) const {
    count = std::min(count, rowCount() - first);
    if (first < 0 || count <= 0)
        return;
    // The kept lines are dropped as a whole when the new ones would pass the limit. References
    // from shown() and textLayout() are therefore good only until further rows are read.
    if (shown_.size() + count > kKeptLines) {
        shown_.clear();
        layouts_.clear();
    }
    qsizetype row = first;
    while (row < first + count) {
        const qsizetype line = lineOf(row);
        if (shown_.contains(line)) {
            ++row;
            continue;
        }
        // The lines next to each other in the index that are not read yet, in one read.
        qsizetype run = 1;
        while (row + run < first + count && lineOf(row + run) == line + run &&
               !shown_.contains(line + run))
            ++run;
        const QList<LogLine> read = index_.lines(line, run);
        for (qsizetype i = 0; i < read.size(); ++i)
            shown_.insert(line + i, shownOf(read[i]));
        // A line the file no longer holds (it is being read again) shows empty.
        for (qsizetype i = read.size(); i < run; ++i)
            shown_.insert(line + i, shownOf(LogLine{}));
        row += run;
    }
}

// The row must be one the filter has. readRows() puts in an entry even for a line that could not
// be read, so the lookup then finds one.
const LogView::Shown& LogView::shown(qsizetype row) const {
    const qsizetype line = lineOf(row);
    if (!shown_.contains(line))
        readRows(row, 1);
    return *shown_.find(line);
}

const QTextLayout& LogView::textLayout(qsizetype row) const {
    const int width = std::max(1, header_->sectionSize(TextColumn) - 2 * kPadding);
    // The kept layouts were all made for one width, so a new width drops them together.
    if (width != laidOutWidth_) {
        layouts_.clear();
        laidOutWidth_ = width;
    }
    const qsizetype line = lineOf(row);
    if (auto found = layouts_.find(line); found != layouts_.end())
        return *(*found)->text;
    // The row is read before its layout is stored, because reading can clear the kept layouts.
    const Shown& read = shown(row);
    auto made = std::make_shared<Layout>();
    for (const runpreview::Run& run : read.runs) {
        // Runs "Hi " and "Bob" start at 0 and 3 in the joined string. Painting uses these starts
        // to place colours, linkAt() to find the run under the mouse.
        made->runStarts << made->string.size();
        made->string += run.text;
    }
    // QTextLayout breaks a line at the line separator. One character replaces one, so the run
    // starts still fit.
    made->string.replace(u'\n', QChar::LineSeparator);
    // Laid out without colours, which is enough for heights and links; paintEvent() lays it out
    // again with colours once the row's background is known.
    made->text = wrappedLayout(made->string, font(), {}, width);
    made->height = int(std::ceil(made->text->boundingRect().height()));
    return *(*layouts_.insert(line, made))->text;
}

int LogView::rowHeight(qsizetype row) const {
    // Called for its effect: it makes sure that the layout looked up next is there.
    textLayout(row);
    const int text = (*layouts_.find(lineOf(row)))->height;
    // A row without text still takes one line. With a line spacing of 15 and text 30 high, the row
    // is 34 high.
    return std::max(fontMetrics().lineSpacing(), text) + 2 * kPadding;
}

qsizetype LogView::topRow() const {
    // The bar can still hold an old value when the filter has fewer rows, so it is held to the
    // last row; with no rows the result is 0.
    return std::min<qsizetype>(verticalScrollBar()->value(),
                               std::max<qsizetype>(0, rowCount() - 1));
}

qsizetype LogView::rowsInView() const {
    const qsizetype count = rowCount();
    qsizetype row = topRow();
    int y = 0;
    const int height = viewport()->height();
    // The last row counts even if only part of it shows, so the result can be one more than the
    // rows that stand whole.
    while (row < count && y < height)
        y += rowHeight(row++);
    return row - topRow();
}

// Row heights differ, so the place is summed up from the top row. A null rectangle means the row
// is not in view; callers test for that.
QRect LogView::rowRect(qsizetype row) const {
    const qsizetype top = topRow();
    if (row < top || row >= rowCount())
        return {};
    int y = 0;
    for (qsizetype r = top; r < row; ++r) {
        y += rowHeight(r);
        if (y >= viewport()->height())
            return {};
    }
    return QRect(0, y, viewport()->width(), rowHeight(row));
}

// A point above the view gives the top row and one below the last row gives the last, so a drag
// past the edges still names a row. Without rows the result is -1.
qsizetype LogView::rowAt(int y) const {
    const qsizetype count = rowCount();
    qsizetype row = topRow();
    int top = 0;
    while (row < count) {
        const int height = rowHeight(row);
        if (y < top + height)
            return row;
        top += height;
        ++row;
    }
    return count - 1;
}

bool LogView::atEnd() const {
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void LogView::scrollToRow(qsizetype row) {
    if (row < topRow()) {
        verticalScrollBar()->setValue(int(row));
        return;
    }
    // Down: until the row stands whole at the bottom of the view.
    int below = rowHeight(row);
    // In a view 100 high with rows of 30, going to row 10 adds rows 9 and 8 and stops at 90, so
    // row 8 becomes the top. If the view already starts there or lower, the row shows and nothing
    // moves. A row taller than the view becomes the top itself.
    qsizetype top = row;
    while (top > 0 && below + rowHeight(top - 1) <= viewport()->height())
        below += rowHeight(--top);
    if (top > topRow())
        verticalScrollBar()->setValue(int(top));
}

void LogView::scrollToEnd() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// The bar's maximum is the top row of the last screen. It is found by measuring rows from the end
// backward until the view is full, so a long log is not laid out as a whole.
void LogView::updateScrollRange() {
    const qsizetype count = rowCount();
    const int height = viewport()->height();
    // The rows that fill the view at its end.
    const qsizetype guess = height / std::max(1, fontMetrics().lineSpacing()) + 1;
    // The guess counts rows of a single text line, and wrapped rows only make fewer fit. They are
    // read ahead together instead of one by one in the loop.
    readRows(std::max<qsizetype>(0, count - guess), guess);
    qsizetype top = count;
    int used = 0;
    while (top > 0 && used + rowHeight(top - 1) <= height)
        used += rowHeight(--top);
    // If the last row alone is taller than the view, the loop does not move and top equals count;
    // the last row is then the maximum. With no rows the result is 0.
    const qsizetype last = std::max<qsizetype>(0, std::min(top, count - 1));
    verticalScrollBar()->setRange(0, int(std::min<qsizetype>(last, INT_MAX)));
    verticalScrollBar()->setPageStep(int(std::max<qsizetype>(1, guess - 1)));
}

void LogView::rowsReset() {
    // The selection, its anchor and the current row are row numbers, which stand for other lines
    // after a reset.
    selection_.clear();
    anchor_ = -1;
    current_ = -1;
    // While nothing is found yet the range is 0 to 0 and the view counts as being at its end, so
    // it goes along with lines as they come in.
    followEnd_ = true;
    if (auto* accessible =
            dynamic_cast<ViewAccessible*>(QAccessible::queryAccessibleInterface(this)))
        accessible->forgetRows();
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit selectionChanged();
}

void LogView::rowsAdded() {
    // Taken before the range changes: a new range can move the bar's value, and the valueChanged
    // handler would then overwrite followEnd_.
    const bool follow = followEnd_;
    updateScrollRange();
    if (follow)
        scrollToEnd();
    viewport()->update();
}

void LogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The header is placed first, since its width sets that of the text column and so the row
    // heights the range depends on.
    placeHeader();
    const bool follow = followEnd_;
    updateScrollRange();
    if (follow)
        scrollToEnd();
}

void LogView::scrollContentsBy(int, int) {
    // The bar moves by rows of differing heights, so the pixels are not shifted by a distance; the
    // viewport is painted anew.
    viewport()->update();
    if (topRow() != lastTop_) {
        lastTop_ = topRow();
        if (QAccessible::isActive()) {
            QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

void LogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Layouts hold text measured in the old font, and the heights the range was made from are
        // out of date with them.
        layouts_.clear();
        updateScrollRange();
    }
}

// Ranges include both their ends.
bool LogView::isSelected(qsizetype row) const {
    return std::any_of(selection_.begin(), selection_.end(), [row](const auto& range) {
        return row >= range.first && row <= range.second;
    });
}

void LogView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const QFontMetrics metrics = fontMetrics();
    const qsizetype count = rowCount();
    const qsizetype top = topRow();
    // Reads the rows that can show in one go; a row's height is at least one line spacing, so the
    // estimate covers the view. Asking row by row below would read the index once for each.
    readRows(top, viewport()->height() / std::max(1, metrics.lineSpacing()) + 1);
    int y = 0;
    for (qsizetype row = top; row < count && y < viewport()->height(); ++row) {
        const Shown& line = shown(row);
        textLayout(row);
        // The shared pointer leads to the kept layout itself, so colours set below are still there
        // at the next painting.
        const std::shared_ptr<Layout> laid = *layouts_.find(lineOf(row));
        const int height = rowHeight(row);
        const bool selected = isSelected(row);
        const QColor background = colours.color(selected ? QPalette::Highlight : QPalette::Base);
        const QColor text = colours.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (selected)
            painter.fillRect(QRect(0, y, viewport()->width(), height), background);
        painter.setPen(text);
        // These cells hold one line, cut with an ellipsis at the column's width; the text column
        // alone wraps. viewportEvent() tests the same width to decide whether to show the whole
        // name.
        const auto cell = [&](int column, const QString& words) {
            const int left = header_->sectionViewportPosition(column) + kPadding;
            const int width = header_->sectionSize(column) - 2 * kPadding;
            painter.drawText(QRect(left, y + kPadding, width, metrics.lineSpacing()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(words, Qt::ElideRight, width));
        };
        if (line.line.matched) {
            cell(TimeColumn, line.time);
            cell(ChannelColumn,
                 line.line.groupName.isEmpty() ? line.line.groupKey : line.line.groupName);
            cell(SenderColumn, line.line.sender);
        }
        // The text in its colours, each made readable on the row's background.
        QList<QTextLayout::FormatRange> formats;
        for (qsizetype i = 0; i < line.runs.size(); ++i) {
            const runpreview::Run& run = line.runs[i];
            QTextCharFormat format;
            // A run's own colour comes first, adjusted to the background. Without one, a line in
            // the log's form takes the palette's text colour and any other line a dimmed one.
            const QColor colour =
                run.colour ? contrast::readableText(QColor::fromRgb(*run.colour), background)
                : line.line.matched ? text
                                    : contrast::dimmedText(text, background);
            format.setForeground(colour);
            format.setFontUnderline(run.link);
            formats.append({int(laid->runStarts[i]), int(run.text.size()), format});
        }
        // A new layout has no background noted, so its first painting comes through here, and so
        // does selecting or deselecting a row. Text, font and width are the same as before, so the
        // height measured earlier still holds.
        if (laid->coloursFor != background) {
            laid->text = wrappedLayout(laid->string, font(), formats, laidOutWidth_);
            laid->coloursFor = background;
        }
        painter.setPen(text);
        laid->text->draw(&painter, QPointF(header_->sectionViewportPosition(TextColumn) + kPadding,
                                           y + kPadding));
        if (hasFocus() && row == current_) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = QRect(0, y, viewport()->width(), height);
            focus.backgroundColor = background;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
        y += height;
    }
}

// Gives the link's text and its target. It works in the text's own coordinates by taking off the
// same column offset and padding that paintEvent() adds.
std::optional<std::pair<QString, QString>> LogView::linkAt(QPoint at) const {
    const qsizetype row = rowAt(at.y());
    if (row < 0)
        return std::nullopt;
    const QRect rect = rowRect(row);
    if (rect.isNull())
        return std::nullopt;
    const QTextLayout& layout = textLayout(row);
    const QPointF inText(at.x() - header_->sectionViewportPosition(TextColumn) - kPadding,
                         at.y() - rect.top() - kPadding);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine laid = layout.lineAt(i);
        if (inText.y() < laid.y() || inText.y() >= laid.y() + laid.height())
            continue;
        // The empty space to the right of a line's text is no link, even when the line ends in
        // one.
        if (inText.x() < 0 || inText.x() > laid.naturalTextWidth())
            return std::nullopt;
        // CursorOnCharacter gives the character under the point; the nearest gap between
        // characters could already belong to the next run.
        const int position = laid.xToCursor(inText.x(), QTextLine::CursorOnCharacter);
        const Shown& line = shown(row);
        const auto& laidOut = *layouts_.find(lineOf(row));
        // From the last run back, the first one that starts at or before the position holds it:
        // with starts 0, 3 and 8, position 5 is in the run that starts at 3.
        for (qsizetype r = line.runs.size() - 1; r >= 0; --r) {
            if (position >= laidOut->runStarts[r]) {
                if (!line.runs[r].link)
                    return std::nullopt;
                return std::pair(line.runs[r].text, line.runs[r].target);
            }
        }
    }
    return std::nullopt;
}

bool LogView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // A link has precedence: its tooltip gives a description of the target and, below it, the
        // target as written.
        if (const auto link = linkAt(help->pos())) {
            QToolTip::showText(help->globalPos(),
                               chatmarkup::targetText(link->second) + u'\n' + link->second,
                               viewport());
            return true;
        }
        // A channel or sender too long for its column, whole.
        const int column = header_->logicalIndexAt(help->pos().x());
        const qsizetype row = rowCount() > 0 ? rowAt(help->pos().y()) : -1;
        QString whole;
        if (row >= 0 && !rowRect(row).isNull() &&
            (column == ChannelColumn || column == SenderColumn)) {
            const LogLine& line = shown(row).line;
            whole = column == SenderColumn     ? line.sender
                    : line.groupName.isEmpty() ? line.groupKey
                                               : line.groupName;
            // A name that fits its column is already shown whole, so it gets no tooltip.
            if (fontMetrics().horizontalAdvance(whole) <=
                header_->sectionSize(column) - 2 * kPadding)
                whole.clear();
        }
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), whole, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void LogView::mouseMoveEvent(QMouseEvent* event) {
    const bool onLink = linkAt(event->position().toPoint()).has_value();
    // Mouse tracking is on for the viewport, so the cursor changes over links without a button
    // held.
    viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Dragging extends the selection from the anchor that the press set.
    if ((event->buttons() & Qt::LeftButton) && rowCount() > 0)
        moveTo(rowAt(event->position().toPoint().y()), true, false);
}

void LogView::mousePressEvent(QMouseEvent* event) {
    if (rowCount() == 0 || event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const Qt::KeyboardModifiers keys = event->modifiers();
    // Shift extends from the anchor and Ctrl adds or removes the row; with both held, moveTo()
    // lets extending win when there is an anchor.
    moveTo(rowAt(event->position().toPoint().y()), keys & Qt::ShiftModifier,
           keys & Qt::ControlModifier);
}

void LogView::keyPressEvent(QKeyEvent* event) {
    const qsizetype count = rowCount();
    if (count == 0)
        return QAbstractScrollArea::keyPressEvent(event);
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    // One row less than is in view, so that a page keeps a row of the one before, but at least one
    // so that the key still moves when a single row fills the view.
    const qsizetype page = std::max<qsizetype>(1, rowsInView() - 1);
    const qsizetype from = current_ < 0 ? topRow() : current_;
    qsizetype to = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        to = from - 1;
        break;
    case Qt::Key_Down:
        // With no current row yet, Down takes the top row itself instead of passing over it.
        to = current_ < 0 ? from : from + 1;
        break;
    case Qt::Key_PageUp:
        to = from - page;
        break;
    case Qt::Key_PageDown:
        to = from + page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = count - 1;
        break;
    case Qt::Key_Space:
        if (event->modifiers() & Qt::ControlModifier && current_ >= 0) {
            moveTo(current_, false, true);
            return;
        }
        return QAbstractScrollArea::keyPressEvent(event);
    default:
        return QAbstractScrollArea::keyPressEvent(event);
    }
    // Up on the first row or a page past the end stays on the nearest row there is.
    moveTo(std::clamp<qsizetype>(to, 0, count - 1), event->modifiers() & Qt::ShiftModifier, false);
}

// Mouse and keys both end here. It sets the current row and the selection first, then scrolls and
// repaints, and tells screen readers and listeners last, when the new state can be read.
void LogView::moveTo(qsizetype row, bool extend, bool toggle) {
    if (row < 0)
        return;
    current_ = row;
    if (extend && anchor_ >= 0) {
        // The selection becomes the one range between anchor and row, in order: anchor 8 and row 3
        // give 3 to 8. The anchor stays, so extending again starts from the same row.
        selection_ = {std::minmax(anchor_, row)};
    } else if (toggle) {
        QList<std::pair<qsizetype, qsizetype>> kept;
        bool was = false;
        // Taking row 4 out of 2 to 6 leaves 2 to 3 and 5 to 6. A row is added only if no range
        // holds it, so ranges do not overlap and selectedCount() can add up their lengths.
        for (const auto& [first, last] : std::as_const(selection_)) {
            if (row < first || row > last) {
                kept.append({first, last});
                continue;
            }
            was = true;
            if (first < row)
                kept.append({first, row - 1});
            if (row < last)
                kept.append({row + 1, last});
        }
        if (!was) {
            kept.append({row, row});
            // Sorted, so that selectedLines() gives the lines in the view's order and not in the
            // order they were clicked.
            std::sort(kept.begin(), kept.end());
        }
        selection_ = kept;
        anchor_ = row;
    } else {
        selection_ = {{row, row}};
        anchor_ = row;
    }
    scrollToRow(row);
    viewport()->update();
    tellCurrent();
    emit selectionChanged();
}

void LogView::tellCurrent() {
    // Without the focus nothing is told; focusInEvent() makes up for it once the view gets it.
    if (!QAccessible::isActive() || !hasFocus() || current_ < 0)
        return;
    auto* accessible = dynamic_cast<ViewAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!accessible)
        return;
    // The event names the row's own interface, so the reader speaks that row and not the list as a
    // whole.
    QAccessibleEvent focus(accessible->rowInterface(current_), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// Rows outside the log are brought into range, and a last row before the first becomes the first.
// Unlike moveTo(), it does not scroll.
void LogView::selectRows(qsizetype first, qsizetype last) {
    const qsizetype count = rowCount();
    if (count == 0)
        return;
    first = std::clamp<qsizetype>(first, 0, count - 1);
    last = std::clamp<qsizetype>(last, first, count - 1);
    selection_ = {{first, last}};
    anchor_ = first;
    current_ = last;
    viewport()->update();
    emit selectionChanged();
}

void LogView::selectAll() {
    // With no rows this passes -1 as the last row, which selectRows() does not reach, as it
    // returns first.
    selectRows(0, rowCount() - 1);
}

qsizetype LogView::selectedCount() const {
    qsizetype count = 0;
    for (const auto& [first, last] : selection_)
        count += last - first + 1;
    return count;
}

QList<qsizetype> LogView::selectedLines() const {
    QList<qsizetype> lines;
    const qsizetype count = rowCount();
    for (const auto& [first, last] : selection_) {
        // The row is checked against the present count, as the filter may have fewer rows than
        // when they were selected.
        for (qsizetype row = first; row <= last && row < count; ++row)
            lines << lineOf(row);
    }
    return lines;
}

void LogView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus frame around the current row is drawn only while the view has the focus, so
    // gaining or losing it needs a repaint.
    viewport()->update();
    tellCurrent();
}

void LogView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
