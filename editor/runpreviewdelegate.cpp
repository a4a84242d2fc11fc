// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/runpreviewdelegate.h"

#include "editor/runpreviewrows.h"
#include "editor/scriptstatus.h"
#include "kit/contrast.h"
#include "kit/wrappedlayout.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

using runpreview::Kind;
using runpreview::Row;

// The game's chat window is dark, and the colours of <font> tags are chosen for it: the chat
// text is drawn on the same dark ground, in the chat's own light grey where no tag colours it.
const QColor kChatGround(0x16, 0x1A, 0x20);
const QColor kChatText(0xE4, 0xE4, 0xE4);

constexpr int kPadding = 3;

// Draws a row in parts: its time and what it does on the first line; below them the text it
// puts in chat, on the chat's dark ground, wrapped to the row's width, links underlined; while
// the row is the list's current one, what each of its links shows (a pop-up's text as chat draws
// it, or the commands it runs); then its problems in the warning colour and its notes. Every part
// wraps: nothing of the line is cut.
class RowPainter final : public RunPreviewDelegate {
public:
    RowPainter(const runpreview::Preview& preview, const QAbstractItemModel* rows, QListView* view)
        : RunPreviewDelegate(view)
        , preview_(preview)
        , view_(view) {
        // A view lays out every row again after most changes: the heights of the rows that did
        // not change are kept.
        const auto forget = [this](int first) {
            std::fill(heights_.begin() + std::min<qsizetype>(first, qsizetype(heights_.size())),
                      heights_.end(), -1);
        };
        connect(rows, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last) {
                    const auto end =
                        std::min<qsizetype>(last.row() + 1, qsizetype(heights_.size()));
                    for (qsizetype i = first.row(); i < end; ++i)
                        heights_[std::size_t(i)] = -1;
                });
        connect(rows, &QAbstractItemModel::rowsInserted, this,
                [forget](const QModelIndex&, int first, int) { forget(first); });
        connect(rows, &QAbstractItemModel::rowsRemoved, this,
                [forget](const QModelIndex&, int first, int) { forget(first); });
        connect(rows, &QAbstractItemModel::modelReset, this, [forget] { forget(0); });
    }

    // The current row shows what its links show, and is measured again, as is the row it
    // leaves.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (previous.isValid())
            emit sizeHintChanged(previous);
        if (current.isValid())
            emit sizeHintChanged(current);
    }

    // A view narrowed by its scroll bar wraps its rows anew: every row is measured again.
    void widthChanged() override {
        std::fill(heights_.begin(), heights_.end(), -1);
        if (view_->model() && view_->model()->rowCount() > 0)
            emit sizeHintChanged(view_->model()->index(0, 0));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The row's background as the style draws it, selected or not; the rest is drawn here,
        // so the item's own texts are not asked for.
        QStyleOptionViewItem item = option;
        item.index = index;
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
        if (index.row() >= qsizetype(preview_.rows().size()))
            return;
        painter->save();
        layOut(painter, preview_.rows()[std::size_t(index.row())], option,
               index == view_->currentIndex(), index);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int line = option.fontMetrics.lineSpacing();
        if (index.row() >= qsizetype(preview_.rows().size()))
            return {0, line + 2 * kPadding};
        const int width = textWidth(option);
        if (width != wrappedWidth_ || line != wrappedLine_) {
            std::fill(heights_.begin(), heights_.end(), -1);
            wrappedWidth_ = width;
            wrappedLine_ = line;
        }
        const Row& row = preview_.rows()[std::size_t(index.row())];
        // The current row is measured each time: only it shows its links' contents.
        if (index == view_->currentIndex())
            return {0, layOut(nullptr, row, option, true, index)};
        heights_.resize(preview_.rows().size(), -1);
        int& height = heights_[std::size_t(index.row())];
        if (height < 0)
            height = layOut(nullptr, row, option, false, index);
        return {0, height};
    }

private:
    // The width the texts wrap to: the view's less the time's column.
    int textWidth(const QStyleOptionViewItem& option) const {
        const int line = option.fontMetrics.lineSpacing();
        const int width = view_->viewport()->width() - 2 * kPadding -
                          timeColumn(option.fontMetrics) - blanksWidth_;
        return std::max(line, width);
    }

    // Lays the row out, drawing it where a painter is given; returns its height.
    int layOut(QPainter* painter, const Row& row, const QStyleOptionViewItem& option, bool opened,
               const QModelIndex& index) const {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QColor quietText = selected ? text : palette.color(QPalette::PlaceholderText);
        const QFontMetrics& metrics = option.fontMetrics;
        const int line = metrics.lineSpacing();
        const int top = option.rect.top() + kPadding;
        const int timeWidth = timeColumn(metrics);
        // The lines of a script the chain started stand indented under the line that started
        // it, a step for each call, as far as the row leaves room for its text.
        const int indent =
            std::min(row.depth * 2 * metrics.averageCharWidth(), textWidth(option) / 2);
        const int left = option.rect.left() + kPadding + timeWidth + blanksWidth_ + indent;
        const int width = textWidth(option) - indent;

        // The time, and what the line does: a line of a started script says which it is.
        const bool quiet = row.view.kind == Kind::Comment || row.view.kind == Kind::Skipped ||
                           row.view.kind == Kind::Wait || row.neverRuns;
        const QString doesText = row.script.isEmpty()
                                     ? row.view.does
                                     : row.script + QStringLiteral(": ") + row.view.does;
        const QStaticText& does = wrapped(doesText, option.font, width);
        if (painter) {
            painter->setPen(text);
            const QStaticText& time =
                wrapped(row.neverRuns ? QStringLiteral("never")
                                      : runpreview::secondsText(row.at, preview_.context().locale),
                        option.font);
            painter->drawStaticText(
                QPointF(option.rect.left() + kPadding + timeWidth - time.size().width(), top),
                time);
            if (indent > 0) {
                painter->setPen(quietText);
                const int guide = left - metrics.averageCharWidth();
                painter->drawLine(guide, option.rect.top(), guide, option.rect.bottom());
            }
            painter->setPen(quiet && !selected ? quietText : text);
            painter->drawStaticText(QPointF(left, top), does);
        }
        int y = top + std::max(line, heightOf(does));

        // What it says in chat.
        if (!row.view.text().isEmpty())
            y = chatGround(painter, row.view.runs, option.font, QPoint(left, y), width);

        // What its links show, while it is the current row.
        if (opened)
            y = openedLinks(painter, row, {text, quietText}, option.font, QPoint(left, y), width);

        // Problems and notes.
        const QColor warning = ScriptStatus::warningColour(palette);
        for (const QString& said : row.problems())
            y = remark(painter, QStringLiteral("\u26A0 ") + said, warning, option.font,
                       QPoint(left, y), width);
        for (const QString& said : row.view.notes)
            y = remark(painter, said, quietText, option.font, QPoint(left, y), width);

        // What the chat log says of it, when the preview is compared with one.
        if (const QString arrival = index.data(RunPreviewRows::kArrivalRole).toString();
            !arrival.isEmpty())
            y = remark(painter, arrival,
                       index.data(RunPreviewRows::kArrivalFaultRole).toBool() ? warning : text,
                       option.font, QPoint(left, y), width);
        return y + kPadding - option.rect.top();
    }

    // What the links of the current row show: each link's label and what it opens or runs, drawn
    // where a painter is given; returns the y below them.
    int openedLinks(QPainter* painter, const Row& row, std::pair<QColor, QColor> colours,
                    const QFont& font, QPoint at, int width) const {
        const auto [text, quietText] = colours;
        const int line = QFontMetrics(font).lineSpacing();
        int y = at.y();
        for (const auto& [label, target] : runpreview::linksOf(row.view.runs)) {
            const runpreview::LinkView shows = runpreview::linkView(target);
            QString heading = QStringLiteral("\u201C%1\u201D ").arg(label);
            if (!shows.popup.isEmpty())
                heading += QStringLiteral("opens a pop-up window:");
            else if (!shows.commands.isEmpty())
                heading += shows.commands.size() == 1 ? QStringLiteral("runs:")
                                                      : QStringLiteral("runs, one by one:");
            else
                heading += shows.said;
            y = remark(painter, heading, quietText, font, QPoint(at.x(), y), width);
            if (!shows.popup.isEmpty())
                y = chatGround(painter, shows.popup, font, QPoint(at.x(), y), width);
            for (const QString& command : shows.commands)
                y = remark(painter, command, text, font, QPoint(at.x() + line, y), width - line);
        }
        return y;
    }

    // A remark wrapped to the width, drawn where a painter is given; returns the y below it.
    int remark(QPainter* painter, const QString& said, const QColor& colour, const QFont& font,
               QPoint at, int width) const {
        const QStaticText& laid = wrapped(said, font, width);
        if (painter) {
            painter->setPen(colour);
            painter->drawStaticText(at, laid);
        }
        return at.y() + heightOf(laid);
    }

    // Chat text on the chat's dark ground, wrapped to the width, drawn where a painter is given;
    // returns the y below the ground.
    int chatGround(QPainter* painter, const QList<runpreview::Run>& runs, const QFont& font,
                   QPoint at, int width) const {
        const QTextLayout& layout = chatLayout(runs, font, width - 6);
        const int height = int(std::ceil(layout.boundingRect().height())) + 2;
        if (painter) {
            painter->fillRect(QRect(at, QSize(width, height)), kChatGround);
            layout.draw(painter, QPointF(at.x() + 3, at.y() + 1));
        }
        return at.y() + height;
    }

    // Wide enough for the script's longest time, with room for two spaces after it; measured
    // again only when the total or the font changes, as every row's layout asks for it.
    int timeColumn(const QFontMetrics& metrics) const {
        const qint64 longest = std::max<qint64>(preview_.total(), 10'000) + 999;
        if (longest != timeFor_ || metrics.lineSpacing() != timeLine_) {
            timeFor_ = longest;
            timeLine_ = metrics.lineSpacing();
            timeWidth_ = std::max(metrics.horizontalAdvance(
                                      runpreview::secondsText(longest, preview_.context().locale)),
                                  metrics.horizontalAdvance(QStringLiteral("never")));
            blanksWidth_ = metrics.horizontalAdvance(QStringLiteral("  "));
        }
        return timeWidth_;
    }

    static int heightOf(const QStaticText& text) { return int(std::ceil(text.size().height())); }

    // A text laid out, wrapped to a width where one is given; kept for the next paint, as a
    // keystroke repaints every row in view. The cache starts again when it holds many texts.
    const QStaticText& wrapped(const QString& text, const QFont& font, int width = -1) const {
        const QString key =
            text + u'\x03' + QString::number(width) + u'/' + QString::number(font.pointSizeF());
        if (laidOut_.size() > 2000)
            laidOut_.clear();
        auto found = laidOut_.find(key);
        if (found == laidOut_.end()) {
            QStaticText prepared(text);
            prepared.setTextFormat(Qt::PlainText);
            if (width >= 0)
                prepared.setTextWidth(width);
            prepared.prepare(QTransform(), font);
            found = laidOut_.insert(key, prepared);
        }
        return *found;
    }

    // Chat text laid out with its colours and underlined links, wrapped to a width; kept as the
    // texts are.
    const QTextLayout& chatLayout(const QList<runpreview::Run>& runs, const QFont& font,
                                  int width) const {
        QString key = QString::number(width) + u'/' + QString::number(font.pointSizeF());
        for (const runpreview::Run& run : runs)
            key += u'\x01' + QString::number(run.colour.value_or(1)) + (run.link ? u'L' : u'T') +
                   run.text;
        if (chatLaidOut_.size() > 500)
            chatLaidOut_.clear();
        auto found = chatLaidOut_.find(key);
        if (found != chatLaidOut_.end())
            return **found;
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const runpreview::Run& run : runs) {
            QTextCharFormat format;
            format.setForeground(run.colour ? QColor::fromRgb(*run.colour) : kChatText);
            format.setFontUnderline(run.link);
            formats.append({int(text.size()), int(run.text.size()), format});
            text += run.text;
        }
        text.replace(u'\n', QChar::LineSeparator);
        return **chatLaidOut_.insert(
            key, std::shared_ptr<QTextLayout>(wrappedLayout(text, font, formats, width)));
    }

    const runpreview::Preview& preview_;
    QListView* view_;
    mutable qint64 timeFor_ = -1;
    mutable int timeLine_ = 0;
    mutable int timeWidth_ = 0;
    mutable int blanksWidth_ = 0;
    mutable QHash<QString, QStaticText> laidOut_;
    mutable QHash<QString, std::shared_ptr<QTextLayout>> chatLaidOut_;
    // Each row's height, -1 where it is to be measured again.
    mutable std::vector<int> heights_;
    mutable int wrappedWidth_ = 0;
    mutable int wrappedLine_ = 0;
};

} // namespace

RunPreviewDelegate* RunPreviewDelegate::make(const runpreview::Preview& preview,
                                             const QAbstractItemModel* rows, QListView* view) {
    auto* delegate = new RowPainter(preview, rows, view);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, delegate,
                     &RunPreviewDelegate::currentChanged);
    return delegate;
}
