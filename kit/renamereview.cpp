// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/renamereview.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// Lays out a proposed script rename for the player to judge, building every widget from the given
// data, which is read during construction and not kept. Two accepting buttons store their answer
// in withCalls_ and then close the dialog, while Cancel rejects it. A caller must check that the
// dialog was accepted before reading withCalls(), because cancelling leaves the flag at its
// initial true. Nothing here changes a script.
RenameReview::RenameReview(QWidget* parent, const scriptset::Rename& rename)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlgRenameReview"));
    setWindowTitle(QStringLiteral("Rename or Move"));
    auto* layout = new QVBoxLayout(this);
    const qsizetype lines = rename.changes.size();
    // The outer arg() takes its three strings in one call, so a %2 inside a path is left as it is
    // instead of being replaced in turn.
    auto* intro = new QLabel(
        QStringLiteral("%1 becomes %2. %3")
            .arg(rename.from, rename.to,
                 lines == 1
                     ? QStringLiteral("This line calls it, and changes with it:")
                     : QStringLiteral("These %1 lines call it, and change with it:").arg(lines)),
        this);
    intro->setObjectName(QStringLiteral("lblRenameIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    if (!rename.warning.isEmpty()) {
        auto* warning = new QLabel(rename.warning, this);
        warning->setObjectName(QStringLiteral("lblRenameWarning"));
        warning->setWordWrap(true);
        layout->addWidget(warning);
    }
    auto* changes = new QTreeWidget(this);
    changes->setObjectName(QStringLiteral("treeRenameLines"));
    changes->setAccessibleName(QStringLiteral("Lines that change"));
    changes->setRootIsDecorated(false);
    changes->setHeaderLabels({QStringLiteral("Script"), QStringLiteral("Line"),
                              QStringLiteral("Now"), QStringLiteral("Becomes")});
    for (const scriptset::LineChange& change : rename.changes)
        new QTreeWidgetItem(
            changes, {change.script, QString::number(change.line), change.before, change.after});
    // The columns are sized only now because the width comes from the rows already in the tree.
    for (int column = 0; column < changes->columnCount(); ++column)
        changes->resizeColumnToContents(column);
    layout->addWidget(changes, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* both =
        buttons->addButton(lines == 1 ? QStringLiteral("&Rename and Change 1 Line")
                                      : QStringLiteral("&Rename and Change %1 Lines").arg(lines),
                           QDialogButtonBox::AcceptRole);
    both->setObjectName(QStringLiteral("cmdRenameWithCalls"));
    both->setDefault(true);
    QPushButton* only =
        buttons->addButton(QStringLiteral("Rename &Only"), QDialogButtonBox::AcceptRole);
    only->setObjectName(QStringLiteral("cmdRenameOnly"));
    buttons->addButton(QDialogButtonBox::Cancel);
    // Both accepting buttons share AcceptRole, so the box's accepted signal could not tell them
    // apart; each has its own handler. The flag is set before accept(), which ends the dialog and
    // lets the caller read it.
    connect(both, &QPushButton::clicked, this, [this] {
        withCalls_ = true;
        accept();
    });
    connect(only, &QPushButton::clicked, this, [this] {
        withCalls_ = false;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const QRect screen =
        (parent ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
    // At least 72 average characters wide, but never beyond the screen: with 7-pixel characters
    // and a size hint of 430, the width is 504.
    resize(std::min(screen.width(),
                    std::max(sizeHint().width(), 72 * fontMetrics().averageCharWidth())),
           std::min(screen.height(), 20 * fontMetrics().lineSpacing()));
}
