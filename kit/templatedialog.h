// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/scriptindex.h"
#include "core/script/templates.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// New from Template: the patterns listed on the left; for the one chosen, the sentence that
// explains it, a box for each of its blanks, the names its scripts are saved under in the Scripts
// folder, and its scripts as they will be written. A blank left empty stays in the script for the
// player to fill. Write stands ready while every name is one the game can run and the Scripts
// folder does not hold.
class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(QWidget* parent, ScriptIndex scripts);

    templates::Choice choice() const;

private:
    void showPattern(int row);
    void showScripts();

    ScriptIndex scripts_;
    QListWidget* patterns_;
    QLabel* explains_;
    QVBoxLayout* right_ = nullptr;
    QWidget* boxes_ = nullptr;
    QList<QLineEdit*> words_;
    QList<QLineEdit*> names_;
    QPlainTextEdit* preview_;
    QLabel* why_;
    QPushButton* write_;
};
