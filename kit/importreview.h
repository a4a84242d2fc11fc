// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/scriptpack.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

// What an import will write into the Scripts folder, and what is wrong, before anything is
// written: each file of the pack with what the game would make of it and a choice of what to do
// with it (write it or skip it; for a file of that name there already, leave it, replace it or
// keep both), and the entries of the pack that are not imported, each with its reason. Import
// stands ready while it has a file to write.
class ImportReview : public QDialog {
    Q_OBJECT
public:
    ImportReview(QWidget* parent, const scriptpack::Plan& plan);

    // The choice for each of the plan's files, in its order.
    QList<scriptpack::Choice> choices() const;

private:
    // Fills the list with the plan's files and their choices; returns what is wrong with them,
    // a sentence each.
    QStringList listFiles(const scriptpack::Plan& plan);
    // A caption over sentences that wrap, read-only, below the list.
    void addSentences(QVBoxLayout* layout, const QString& caption, const char* name,
                      const QStringList& lines);
    void countWrites();

    QList<QComboBox*> choices_;
    QTreeWidget* files_;
    QPushButton* import_;
};
