// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/scriptset.h"

#include <QDialog>

class QPushButton;

// A rename or move of a script from the Scripts panel, shown before it is made: the script's new
// path, what is worth knowing of it, and each line of the scripts that call it as it is and as it
// will be. The player renames and changes every line, only renames, or cancels; either is done
// all or nothing.
class RenameReview : public QDialog {
    Q_OBJECT
public:
    RenameReview(QWidget* parent, const scriptset::Rename& rename);

    // Whether the calls change too, once the dialog is accepted.
    bool withCalls() const { return withCalls_; }

private:
    bool withCalls_ = true;
};
