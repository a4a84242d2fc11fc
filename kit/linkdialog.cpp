// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/linkdialog.h"

#include "kit/controls.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A tag longer than this shows its start and its end, with the middle left out.
constexpr qsizetype kShownTag = 160;

QString shortened(const QString& tag) {
    // A tag of exactly 160 characters is still shown whole.
    if (tag.size() <= kShownTag)
        return tag;
    // Keeps 120 characters from the start and 36 from the end, which with the three between them
    // makes 159, within the limit. A tag of 200 loses the 44 in its middle.
    return tag.first(kShownTag - 40) + QStringLiteral(" … ") + tag.last(36);
}

// Makes the labels for the hint, the tag and the size note. The hint and the tag hold markup
// themselves, which must appear as written.
QLabel* plainLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    // The player's words are shown as typed, never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Sets the starting values first, connects the signals next and calls showKind last, so the texts
// that depend on the kind and the link are filled in once, with all the widgets in place.
LinkDialog::LinkDialog(QWidget* parent, const chatwriting::Link& start)
    : QDialog(parent)
    , popup_(new QRadioButton(QStringLiteral("&Pop-up window"), this))
    , command_(new QRadioButton(QStringLiteral("&Commands"), this))
    , label_(new QLineEdit(start.label, this))
    , textCaption_(new QLabel(this))
    , text_(new QPlainTextEdit(start.text, this))
    , hint_(plainLabel(this, "lblLinkHint"))
    , tag_(plainLabel(this, "lblLinkTag"))
    , size_(plainLabel(this, "lblLinkSize"))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("frmInsertLink"));
    setWindowTitle(QStringLiteral("Insert Link"));
    popup_->setObjectName(QStringLiteral("optLinkPopup"));
    command_->setObjectName(QStringLiteral("optLinkCommand"));
    label_->setObjectName(QStringLiteral("txtLinkLabel"));
    text_->setObjectName(QStringLiteral("txtLinkText"));
    // Tab moves on from the text, which holds line breaks of its own.
    text_->setTabChangesFocus(true);
    text_->setMinimumHeight(text_->fontMetrics().lineSpacing() * 5);
    // Lets the player select the tag with the mouse to copy it.
    tag_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (start.kind == chatwriting::Link::Kind::Command ? command_ : popup_)->setChecked(true);

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(popup_);
    kinds->addWidget(command_);
    kinds->addStretch(1);
    auto* labelCaption = new QLabel(QStringLiteral("&Label:"), this);
    controls::nameByLabel(labelCaption, label_);
    // The buddy makes the caption's shortcut letter, T or M depending on the kind, move the focus
    // to the text box.
    textCaption_->setBuddy(text_);
    // As wide for either kind's caption, so that the boxes stay where they are as it changes.
    const QFontMetrics metrics = textCaption_->fontMetrics();
    // These are the two captions showKind sets, without their shortcut marks; a change to the
    // wording there needs the same change here.
    textCaption_->setMinimumWidth(
        std::max(metrics.horizontalAdvance(QStringLiteral("Window text:")),
                 metrics.horizontalAdvance(QStringLiteral("Commands, one a line:"))));
    auto* form = new QFormLayout;
    form->addRow(kinds);
    form->addRow(labelCaption, label_);
    form->addRow(textCaption_, text_);
    auto* writes = new QLabel(QStringLiteral("Writes:"), this);
    form->addRow(writes, tag_);
    tag_->setAccessibleName(QStringLiteral("Writes"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint_);
    layout->addWidget(size_);
    layout->addWidget(buttons_);
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);

    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // One connection serves both buttons: they share a parent and so exclude each other, and
    // choosing either one toggles popup_.
    connect(popup_, &QRadioButton::toggled, this, &LinkDialog::showKind);
    connect(label_, &QLineEdit::textChanged, this, &LinkDialog::showTag);
    connect(text_, &QPlainTextEdit::textChanged, this, &LinkDialog::showTag);
    // The starting values were set before the connections, so this call fills the caption, the
    // hint and the tag and sets the state of OK.
    showKind();
    label_->setFocus();
}

// Reads the widgets each time, so showTag and the caller, after OK, get the same link. Label and
// text are passed on as typed, without trimming.
chatwriting::Link LinkDialog::link() const {
    return {popup_->isChecked() ? chatwriting::Link::Kind::Popup : chatwriting::Link::Kind::Command,
            label_->text(), text_->toPlainText()};
}

// Changes the wording around the text box but leaves its contents, so text typed for one kind
// stays when the player switches to the other.
void LinkDialog::showKind() {
    const bool popup = popup_->isChecked();
    textCaption_->setText(popup ? QStringLiteral("Window &text:")
                                : QStringLiteral("Co&mmands, one a line:"));
    text_->setAccessibleName(popup ? QStringLiteral("Window text")
                                   : QStringLiteral("Commands, one a line"));
    // No arg() is applied to these strings, so %m, %t and %1 appear as written; adding one would
    // replace the %1.
    hint_->setText(popup ? QStringLiteral("The window may hold chat markup, such as <font "
                                          "color=#FF0000>words</font>; each line break becomes "
                                          "<br>.")
                         : QStringLiteral("Each line is one command, such as /tell %m join; the "
                                          "game runs them one after the other. %m, %t and %1 are "
                                          "filled in when the script runs."));
    // The tag and the size note depend on the kind as well, and switching it changes neither box,
    // so no textChanged signal would refresh them.
    showTag();
}

// Takes the link once and derives the tag, the note and the state of OK from it, so the three
// agree after each edit.
void LinkDialog::showTag() {
    const chatwriting::Link asked = link();
    // Only the display is shortened; link() still returns the full label and text.
    tag_->setText(shortened(chatwriting::linkTag(asked)));
    const QString note = chatwriting::sizeNote(asked, locale());
    size_->setText(note);
    // An empty note hides its label, so that it takes up no room in the layout.
    size_->setVisible(!note.isEmpty());
    // The text must hold something besides white space: a lone line break leaves OK off. The label
    // is tested untrimmed.
    buttons_->button(QDialogButtonBox::Ok)
        ->setEnabled(!asked.label.isEmpty() && !asked.text.trimmed().isEmpty());
}
