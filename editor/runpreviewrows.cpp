// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/runpreviewrows.h"

#include "core/game/chatmarkup.h"

using runpreview::Row;

// Serves a list view from a preview held by reference, which must outlive the model. Texts are
// built from the preview at each data() call, but the row count is shown_, which moves only in
// update(), so update() must follow each change of the preview. Log results are kept apart, by row
// number.
RunPreviewRows::RunPreviewRows(const runpreview::Preview& preview, QObject* parent)
    : QAbstractListModel(parent)
    , preview_(preview) {}

int RunPreviewRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

QVariant RunPreviewRows::data(const QModelIndex& index, int role) const {
    // Checked against the preview, not shown_, as the preview may have shrunk before update()
    // runs.
    if (!index.isValid() || index.row() >= qsizetype(preview_.rows().size()))
        return {};
    const Row& row = preview_.rows()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // The row's time, what it does with its words, and what each link does.
        QString spoken = runpreview::sentenceOf(row, preview_.context().locale);
        for (const auto& [label, target] : runpreview::linksOf(row.view.runs))
            spoken += QStringLiteral(". Link %1: ").arg(label) +
                      chatmarkup::targetText(target).replace(u'\n', u' ');
        if (const auto arrival = arrivals_.find(index.row()); arrival != arrivals_.end())
            spoken += QStringLiteral(". In the log: ") + arrival->said;
        return spoken;
    }
    case kArrivalRole:
        return arrivals_.value(index.row()).said;
    case kArrivalFaultRole:
        return arrivals_.value(index.row()).fault;
    case Qt::ToolTipRole:
        return runpreview::tipOf(row);
    default:
        return {};
    }
}

void RunPreviewRows::update() {
    const int now = int(preview_.rows().size());
    if (now > shown_) {
        beginInsertRows({}, shown_, now - 1);
        shown_ = now;
        endInsertRows();
    } else if (now < shown_) {
        // From 5 rows to 3, rows 3 to 4 go; shown_ changes between the begin and end calls, as Qt
        // requires.
        beginRemoveRows({}, now, shown_ - 1);
        shown_ = now;
        endRemoveRows();
    }
    // Capped at the last remaining row; an empty range signals nothing.
    const qsizetype last = std::min<qsizetype>(preview_.lastChanged(), now - 1);
    if (preview_.firstChanged() <= last)
        emit dataChanged(index(int(preview_.firstChanged())), index(int(last)));
}

void RunPreviewRows::setArrivals(QHash<qsizetype, Arrival> arrivals) {
    arrivals_ = std::move(arrivals);
    // Covers all rows, since one absent from the new hash loses its old result.
    if (shown_ > 0)
        emit dataChanged(index(0), index(shown_ - 1));
}
