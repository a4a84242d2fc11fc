#pragma once

#include "core/script/runpreview.h"

#include <QAbstractListModel>

// The rows of a run preview for a list view: one item per line of the script as it runs.
// Qt::DisplayRole and Qt::AccessibleTextRole give the row as one sentence, Qt::ToolTipRole the
// line's own words, what its links do, its problems and notes.
class RunPreviewRows : public QAbstractListModel {
    Q_OBJECT
public:
    RunPreviewRows(const runpreview::Preview& preview, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Takes in the preview's last update: rows added or removed at the end, and the rows that
    // changed, so that a view redraws those alone.
    void update();

private:
    const runpreview::Preview& preview_;
    int shown_ = 0;
};
