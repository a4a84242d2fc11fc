// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/chatwriting.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// Insert Link: a label and what clicking it does, a pop-up window with its text or one or more
// commands, one a line. The dialog shows the tag it writes, quoted as the game reads it, and says
// when a pop-up is too large for public chat. OK stands ready once there is a label and a text.
class LinkDialog : public QDialog {
    Q_OBJECT
public:
    LinkDialog(QWidget* parent, const chatwriting::Link& start);

    // The link as the boxes now hold it.
    chatwriting::Link link() const;

private:
    void showKind();
    void showTag();

    QRadioButton* popup_;
    QRadioButton* command_;
    QLineEdit* label_;
    QLabel* textCaption_;
    QPlainTextEdit* text_;
    QLabel* hint_;
    QLabel* tag_;
    QLabel* size_;
    QDialogButtonBox* buttons_;
};
