// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/runpreview.h"

#include <QAbstractListModel>
#include <QHash>

// The rows of a run preview for a list view: one item per line of the script as it runs.
// Qt::DisplayRole and Qt::AccessibleTextRole give the row as one sentence, Qt::ToolTipRole the
// line's own words, what its links do, its problems and notes; kArrivalRole what the chat log
// says of it.
class RunPreviewRows : public QAbstractListModel {
    Q_OBJECT
public:
    RunPreviewRows(const runpreview::Preview& preview, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // What the chat log says of a row: whether its line came, and on time, and whether that is a
    // fault; none while the preview is not compared with a log.
    struct Arrival {
        QString said;
        bool fault = false;
    };
    static constexpr int kArrivalRole = Qt::UserRole + 1;
    static constexpr int kArrivalFaultRole = Qt::UserRole + 2;
    void setArrivals(QHash<qsizetype, Arrival> arrivals);

    // Takes in the preview's last update: rows added or removed at the end, and the rows that
    // changed, so that a view redraws those alone.
    void update();

private:
    const runpreview::Preview& preview_;
    int shown_ = 0;
    QHash<qsizetype, Arrival> arrivals_;
};
