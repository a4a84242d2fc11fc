// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractUndoItem>

// Ends an edit block without changing anything on undo or redo. Typing right after an edit of
// the program's would still merge into the edit's last insertion; an undo item that does nothing
// and merges with nothing keeps them apart, so that one undo takes back the edit alone.
class UndoBarrier : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};
