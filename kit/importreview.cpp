// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/importreview.h"

#include "kit/contrast.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using scriptpack::Choice;

// The choices a file offers, each with what it does in words, the one the plan gives first.
QList<std::pair<Choice, QString>> offered(const scriptpack::Item& item) {
    // An empty existing name means there is no file to leave or replace, so only writing and
    // skipping are offered, with Write at index 0.
    if (item.existing.isEmpty())
        return {{Choice::Write, QStringLiteral("Write")}, {Choice::Skip, QStringLiteral("Skip")}};
    // Being the same file changes only the wording of Skip; replacing and keeping both are still
    // offered below.
    const QString leave = item.same ? QStringLiteral("Skip: the same file is there")
                                    : QStringLiteral("Skip: keep %1 as it is").arg(item.existing);
    return {{Choice::Skip, leave},
            {Choice::Replace, QStringLiteral("Replace %1").arg(item.existing)},
            {Choice::KeepBoth, QStringLiteral("Keep both: write it as %1").arg(item.keptAs)}};
}

} // namespace

// Builds the dialog from top to bottom: intro, file list, problems, skipped entries, buttons. The
// import_ pointer stays null until the button box exists, so nothing may call countWrites before
// then.
ImportReview::ImportReview(QWidget* parent, const scriptpack::Plan& plan)
    : QDialog(parent)
    , files_(new QTreeWidget(this))
    , import_(nullptr) {
    setObjectName(QStringLiteral("dlgImportReview"));
    setWindowTitle(QStringLiteral("Import Scripts"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("These files go into the Scripts folder, %1. Nothing is written until you "
                       "choose Import, and then all of them or none.")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(plan.scriptsFolder))),
        this);
    intro->setObjectName(QStringLiteral("lblImportIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Fills the list and the choices, and hands back the problem sentences for the box placed
    // below the list.
    const QStringList wrong = listFiles(plan);
    // The stretch of 1 gives the list the spare height when the dialog grows.
    layout->addWidget(files_, 1);

    // What is wrong, and what is not imported, in sentences that wrap to the dialog's width.
    if (!wrong.isEmpty())
        addSentences(layout, QStringLiteral("What is wrong:"), "txtImportProblems", wrong);
    if (!plan.skipped.isEmpty()) {
        QStringList lines;
        for (const scriptpack::Skipped& entry : plan.skipped)
            lines << entry.path + QStringLiteral(": ") + entry.why;
        addSentences(layout, QStringLiteral("Not imported:"), "txtImportSkipped", lines);
    }

    auto* buttons = new QDialogButtonBox(this);
    // The accept role makes a click emit accepted, which closes the dialog as accepted.
    // countWrites replaces this caption with one that holds the number of files.
    import_ = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    import_->setObjectName(QStringLiteral("cmdImport"));
    import_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Sets the first caption and state of Import. The boxes were connected after their starting
    // choices were set, so no signal has done it yet.
    countWrites();

    // Wide enough for a file's path and its longest choice, tall enough for some files, within
    // the screen.
    const QRect screen =
        (parent ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
    // With characters averaging 7 pixels and lines of 16, this asks for 630 by at least 576, more
    // if the size hint is taller, each capped by the screen.
    resize(
        std::min(screen.width(), 90 * fontMetrics().averageCharWidth()),
        std::min(screen.height(), std::max(sizeHint().height(), 36 * fontMetrics().lineSpacing())));
}

// Adds one row and one choice box for each item in a single pass, so choices_ keeps the plan's
// order, which choices() relies on. A second call would append all the items again.
QStringList ImportReview::listFiles(const scriptpack::Plan& plan) {
    files_->setObjectName(QStringLiteral("treeImportFiles"));
    files_->setAccessibleName(QStringLiteral("Files to import"));
    files_->setColumnCount(3);
    files_->setHeaderLabels(
        {QStringLiteral("File"), QStringLiteral("Wrong"), QStringLiteral("What to do")});
    files_->setRootIsDecorated(false);
    // Red, as dark or as light as reads on the list's background.
    const QColor warning =
        contrast::readableText(QColor(0xD0, 0x00, 0x20), files_->palette().color(QPalette::Base));
    QStringList wrong;
    for (const scriptpack::Item& item : plan.items) {
        auto* row = new QTreeWidgetItem(files_, {item.path});
        if (!item.problems.isEmpty()) {
            // A file with three problems shows the sign and a 3 here; the sentences are in the
            // tooltip and in the box below the list. A file without problems leaves the cell
            // empty.
            row->setText(1, QStringLiteral("\u26A0 %1").arg(item.problems.size()));
            row->setForeground(1, warning);
            row->setToolTip(1, item.problems.join(u'\n'));
        }
        auto* choice = new QComboBox(files_);
        choice->setAccessibleName(QStringLiteral("What to do with %1").arg(item.path));
        // The value travels as the entry's data because its index differs: Skip is second for a
        // new file but first where one exists.
        for (const auto& [value, caption] : offered(item))
            choice->addItem(caption, int(value));
        // findData gives -1 when the plan's choice is not among those offered, and max turns that
        // into 0. Replace for an item with no existing file would thus select Write.
        choice->setCurrentIndex(std::max(0, choice->findData(int(item.choice))));
        // Connected only after the starting index is set: countWrites uses import_, which is still
        // null while the list is being filled.
        connect(choice, &QComboBox::currentIndexChanged, this, &ImportReview::countWrites);
        files_->setItemWidget(row, 2, choice);
        choices_ << choice;
        // Each sentence carries its file's path, since the problems of all the files end up in one
        // box.
        for (const QString& problem : item.problems)
            wrong << item.path + QStringLiteral(": ") + problem;
    }
    // With the last column's stretch off, the path column takes the spare width and the other two
    // stay as wide as their contents.
    files_->header()->setStretchLastSection(false);
    files_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    files_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    files_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Some files in view at once, however long the lists below.
    files_->setMinimumHeight(9 * fontMetrics().lineSpacing());
    return wrong;
}

void ImportReview::addSentences(QVBoxLayout* layout, const QString& caption, const char* name,
                                const QStringList& lines) {
    auto* label = new QLabel(caption, this);
    layout->addWidget(label);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QLatin1StringView(name));
    // Drops the colon at the end, so "Not imported:" is announced as "Not imported". The caption
    // must therefore not be empty.
    text->setAccessibleName(caption.chopped(1));
    text->setReadOnly(true);
    text->setPlainText(lines.join(u'\n'));
    // Five lines at most; a longer list scrolls inside its box instead of pushing the files out of
    // view.
    text->setMaximumHeight(5 * fontMetrics().lineSpacing());
    label->setBuddy(text);
    layout->addWidget(text);
}

// Reads the boxes afresh on each call, turning the stored number back into the Choice that
// listFiles put there.
QList<scriptpack::Choice> ImportReview::choices() const {
    QList<Choice> all;
    for (const QComboBox* choice : choices_)
        all << Choice(choice->currentData().toInt());
    return all;
}

// Runs once at the end of the constructor and again whenever a choice changes. Everything but Skip
// counts as a write: Write, Skip and Replace together give "Import 2 Files".
void ImportReview::countWrites() {
    const QList<Choice> all = choices();
    const qsizetype writes =
        std::count_if(all.begin(), all.end(), [](Choice c) { return c != Choice::Skip; });
    import_->setText(writes == 1 ? QStringLiteral("&Import 1 File")
                                 : QStringLiteral("&Import %1 Files").arg(writes));
    // With every file skipped, or no files at all, the count is 0 and the button is off, leaving
    // Cancel or closing the dialog.
    import_->setEnabled(writes > 0);
}
