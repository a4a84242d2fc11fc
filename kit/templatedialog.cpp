// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/templatedialog.h"

#include "core/game/filechanges.h"
#include "core/script/gameview.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows a choice of script patterns and keeps the input boxes, the preview and the Write button in
// step with it. Selecting a row rebuilds the boxes for that pattern, and that rebuild, like each
// later edit in a box, refreshes the preview and checks the file names again. The preview and the
// caller both read the boxes through choice(), so what is shown and what is returned come from the
// same input. A row outside the list, such as the -1 of no selection, is clamped to a valid
// pattern, which requires templates::all() to hold at least one.
const templates::Template& patternAt(int row) {
    return templates::all()[std::size_t(
        std::clamp<qsizetype>(row, 0, qsizetype(templates::all().size()) - 1))];
}

} // namespace

TemplateDialog::TemplateDialog(QWidget* parent, ScriptIndex scripts)
    : QDialog(parent)
    , scripts_(std::move(scripts))
    , patterns_(new QListWidget(this))
    , explains_(new QLabel(this))
    , preview_(new QPlainTextEdit(this))
    , why_(new QLabel(this))
    , write_(nullptr) {
    setObjectName(QStringLiteral("dlgNewFromTemplate"));
    setWindowTitle(QStringLiteral("New from Template"));
    patterns_->setObjectName(QStringLiteral("listTemplates"));
    patterns_->setAccessibleName(QStringLiteral("Templates"));
    for (const templates::Template& pattern : templates::all())
        patterns_->addItem(QString::fromLatin1(pattern.title));
    // The list is as wide as its longest title plus four average characters of room: a title of
    // 120 pixels with 7-pixel characters gives 148.
    int widest = 0;
    for (int i = 0; i < patterns_->count(); ++i)
        widest = std::max(widest,
                          patterns_->fontMetrics().horizontalAdvance(patterns_->item(i)->text()));
    patterns_->setFixedWidth(widest + 4 * patterns_->fontMetrics().averageCharWidth());
    explains_->setObjectName(QStringLiteral("lblTemplateExplains"));
    explains_->setWordWrap(true);
    preview_->setObjectName(QStringLiteral("txtTemplatePreview"));
    preview_->setAccessibleName(QStringLiteral("The scripts as they will be written"));
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    why_->setObjectName(QStringLiteral("lblTemplateNames"));
    why_->setWordWrap(true);

    auto* right = right_ = new QVBoxLayout;
    right->addWidget(explains_);
    // The blanks and names come with each pattern, in a box of their own.
    right->addSpacing(fontMetrics().lineSpacing() / 2);
    // An empty placeholder: showPattern() looks up its position in the layout to put the real
    // boxes there, so it must be in the layout before the first pattern is shown.
    right->addWidget(boxes_ = new QWidget(this));
    auto* previewCaption = new QLabel(QStringLiteral("The scripts as they will be written:"), this);
    previewCaption->setBuddy(preview_);
    right->addWidget(previewCaption);
    right->addWidget(preview_, 1);
    right->addWidget(why_);
    auto* columns = new QHBoxLayout;
    columns->addWidget(patterns_);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    auto* buttons = new QDialogButtonBox(this);
    write_ = buttons->addButton(QStringLiteral("&Write to Scripts Folder"),
                                QDialogButtonBox::AcceptRole);
    write_->setObjectName(QStringLiteral("cmdWriteTemplate"));
    write_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Connected before the first row is selected, so that selection itself fills the dialog
    // through showPattern(). That call uses the layout, the preview and write_, so all of them
    // must exist by now.
    connect(patterns_, &QListWidget::currentRowChanged, this, &TemplateDialog::showPattern);
    patterns_->setCurrentRow(0);

    const QRect screen =
        (parent ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
    resize(std::min(screen.width(), patterns_->width() + 70 * fontMetrics().averageCharWidth()),
           std::min(screen.height(), 34 * fontMetrics().lineSpacing()));
}

// Builds a fresh set of boxes for the pattern and swaps it in for the old set. Words and file
// names typed for the previous pattern are dropped with its boxes.
void TemplateDialog::showPattern(int row) {
    const templates::Template& pattern = patternAt(row);
    explains_->setText(QString::fromLatin1(pattern.explains));
    // The boxes of the last pattern give way to this one's.
    auto* boxes = new QWidget(this);
    auto* form = new QFormLayout(boxes);
    form->setContentsMargins(0, 0, 0, 0);
    // Both lists point into the old boxes, which are deleted below, so they are emptied and
    // refilled before showScripts() reads them.
    words_.clear();
    names_.clear();
    int n = 1;
    for (const templates::Blank& blank : pattern.blanks) {
        auto* box = new QLineEdit(boxes);
        box->setObjectName(QStringLiteral("txtTemplateBlank%1").arg(n++));
        box->setPlaceholderText(QString::fromLatin1(blank.example));
        // The blank's name travels with its box, and choice() uses it as the key for the typed
        // word.
        box->setProperty("blank", QString::fromLatin1(blank.name));
        QString label = QString::fromLatin1(blank.label);
        // Needs a label of at least one character; "room name" becomes "Room name:".
        label[0] = label[0].toUpper();
        form->addRow(label + u':', box);
        connect(box, &QLineEdit::textChanged, this, &TemplateDialog::showScripts);
        words_ << box;
    }
    n = 1;
    for (const templates::Script& script : pattern.scripts) {
        // The suggested name is set in the constructor, before textChanged is connected, so
        // showScripts() does not run while the lists are half filled.
        auto* box = new QLineEdit(QString::fromLatin1(script.fileName), boxes);
        box->setObjectName(QStringLiteral("txtTemplateFile%1").arg(n));
        form->addRow(pattern.scripts.size() == 1 ? QStringLiteral("Saved as:")
                                                 : QStringLiteral("Script %1 saved as:").arg(n),
                     box);
        connect(box, &QLineEdit::textChanged, this, &TemplateDialog::showScripts);
        names_ << box;
        ++n;
    }
    // The position is taken before the old widget leaves the layout, as it could not be found
    // afterwards.
    const int at = right_->indexOf(boxes_);
    right_->removeWidget(boxes_);
    // Immediate deletion works because showPattern() is called from the pattern list's signal, not
    // from a box being deleted.
    delete boxes_;
    boxes_ = boxes;
    right_->insertWidget(at, boxes_);
    showScripts();
}

// File names are trimmed and keep the order of the pattern's scripts; words are passed on exactly
// as typed. With no row selected the pattern is 0, matching the clamp in patternAt().
templates::Choice TemplateDialog::choice() const {
    templates::Choice chosen;
    chosen.pattern = std::max(0, patterns_->currentRow());
    for (const QLineEdit* box : words_)
        chosen.words.insert(box->property("blank").toString(), box->text());
    for (const QLineEdit* box : names_)
        chosen.fileNames << box->text().trimmed();
    return chosen;
}

void TemplateDialog::showScripts() {
    const templates::Choice chosen = choice();
    const auto scripts =
        templates::fill(patternAt(int(chosen.pattern)), chosen.words, chosen.fileNames);
    // The line endings are changed in a copy for display only, and the text goes in by the same
    // arg() call as the name, so a %1 within a script stays untouched.
    QStringList shown;
    for (const auto& [name, text] : scripts)
        shown << QStringLiteral("%1:\n%2").arg(
            name, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    preview_->setPlainText(shown.join(u'\n'));
    // Why the scripts cannot be written under these names.
    QString why;
    // Names are compared by their ScriptIndex key. Each key is added after its own name is
    // checked, so a name does not clash with itself: of two equal names, the first passes and the
    // second is refused.
    QStringList seen;
    for (const QString& name : chosen.fileNames) {
        // The first test that fails gives the reason, and the loop stops at the first refused
        // name, so the player sees one problem at a time.
        if (!FileChanges::pathRefusal(name).isEmpty())
            why = QStringLiteral("Give each script a name below the Scripts folder.");
        else if (const QString warning = gameview::nameWarning(name); !warning.isEmpty())
            why = warning;
        else if (scripts_.contains(name))
            why = QStringLiteral("The Scripts folder holds %1 already: choose another name.")
                      .arg(scripts_.pathOf(name));
        else if (seen.contains(ScriptIndex::key(name)))
            why = QStringLiteral("Each script needs a name of its own.");
        seen << ScriptIndex::key(name);
        if (!why.isEmpty())
            break;
    }
    why_->setText(why.isEmpty() ? QStringLiteral("A blank left empty stays in the script, marked "
                                                 "for you to fill.")
                                : why);
    // A text from nameWarning() blocks writing just as a refusal does. Write is the default
    // button, so while it is disabled Enter does not accept the dialog either.
    write_->setEnabled(why.isEmpty());
}
