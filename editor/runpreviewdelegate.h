// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/runpreview.h"

#include <QStyledItemDelegate>

class QAbstractItemModel;
class QListView;

// How a list draws the rows of a run preview: each row in parts, its time and what it does on the
// first line; below them the text it puts in chat, on the chat's dark ground, wrapped to the
// row's width, links underlined; while the row is the list's current one, what each of its links
// shows; then its problems in the warning colour and its notes. Every part wraps: nothing of the
// line is cut.
class RunPreviewDelegate : public QStyledItemDelegate {
public:
    // Draws the rows of rows, the preview's, in view, and follows the view's current row.
    static RunPreviewDelegate* make(const runpreview::Preview& preview,
                                    const QAbstractItemModel* rows, QListView* view);

    // The current row shows what its links show, and is measured again, as is the row it leaves.
    virtual void currentChanged(const QModelIndex& current, const QModelIndex& previous) = 0;
    // A view narrowed by its scroll bar wraps its rows anew: every row is measured again.
    virtual void widthChanged() = 0;

protected:
    using QStyledItemDelegate::QStyledItemDelegate;
};
