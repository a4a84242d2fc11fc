// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chatlog/logline.h"
#include "core/script/runpreview.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QHeaderView;
class QStandardItemModel;
class QTextLayout;

namespace chatlog {
class LogFilter;
class LogIndex;
} // namespace chatlog

// The lines of a chat log that a filter finds, as columns a player reads: the local time, the
// channel, the sender and the text drawn as chat shows it (font colours made readable on the
// view's background, links underlined with their target on hover, <br> as a line break, a
// pet-name colour code by its colour's name). Only the lines in view are read from the file, and
// only a few screens of them are kept, so that a log of any size costs what the screen shows.
//
// Rows are selected as in a list: a click, Shift and Ctrl with a click or the arrow keys, Ctrl+A.
// While the last row is in view the view follows the lines the game adds; scrolled elsewhere, it
// stays there. A screen reader reads each row as one sentence: time, channel, sender, text.
class LogView : public QAbstractScrollArea {
    Q_OBJECT
public:
    LogView(const chatlog::LogIndex& index, const chatlog::LogFilter& filter,
            QWidget* parent = nullptr);
    ~LogView() override;

    // The rows the filter has found, and the index's line of a row.
    qsizetype rowCount() const;
    qsizetype lineOf(qsizetype row) const;

    // The selected rows, in order, each as its line in the index.
    QList<qsizetype> selectedLines() const;
    qsizetype selectedCount() const;
    void selectAll();
    void selectRows(qsizetype first, qsizetype last);
    qsizetype currentRow() const { return current_; }

    // The first row in view, and whether the last row is in view.
    qsizetype topRow() const;
    bool atEnd() const;
    void scrollToRow(qsizetype row);
    void scrollToEnd();
    // The rows drawn whole or in part, from topRow() on.
    qsizetype rowsInView() const;

    // A row's line read, its time, channel and sender as the columns show them, and its sentence
    // for screen readers.
    struct Shown {
        chatlog::LogLine line;
        QString time;
        QList<runpreview::Run> runs;
        QString sentence;
    };
    const Shown& shown(qsizetype row) const;
    // Where a row stands in the viewport, while it is in view.
    QRect rowRect(qsizetype row) const;
    // The link under a point of the viewport: its label and target.
    std::optional<std::pair<QString, QString>> linkAt(QPoint at) const;

    // The column headings.
    QHeaderView* header() const { return header_; }

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void rowsReset();
    void rowsAdded();
    // The scroll bar's range: its last value shows the last rows filling the view.
    void updateScrollRange();
    // Reads the lines of these rows that are not kept yet, in runs of lines next to each other.
    void readRows(qsizetype first, qsizetype count) const;
    int rowHeight(qsizetype row) const;
    const QTextLayout& textLayout(qsizetype row) const;
    qsizetype rowAt(int y) const;
    // Moves the current row as a key or a click does, extending the selection from its anchor
    // with extend, toggling the row with toggle.
    void moveTo(qsizetype row, bool extend, bool toggle);
    bool isSelected(qsizetype row) const;
    void placeHeader();
    void tellCurrent();

    const chatlog::LogIndex& index_;
    const chatlog::LogFilter& filter_;
    QHeaderView* header_;
    QStandardItemModel* headings_;

    // The lines read, by their line in the index, a few screens of them.
    mutable QHash<qsizetype, Shown> shown_;
    struct Layout;
    mutable QHash<qsizetype, std::shared_ptr<Layout>> layouts_;
    mutable int laidOutWidth_ = -1;

    // The selection: disjoint ranges of rows, in order.
    QList<std::pair<qsizetype, qsizetype>> selection_;
    qsizetype anchor_ = -1;
    qsizetype current_ = -1;
    bool followEnd_ = true;
    qsizetype lastTop_ = 0;
};
