// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editcommands.h"

#include "editor/undobarrier.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// Text that is there but empty counts as none, so Past stays disabled for it.
bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

// Ends an edit of a text box's document as one undo step of its own.
template <typename Edit> void asOneEdit(QPlainTextEdit* box, Edit edit) {
    // Edit blocks nest: the outer block joins what edit changes and the barrier into one undo
    // step. The barrier must go in before the block ends, or it would be a step of its own.
    QTextCursor block(box->document());
    block.beginEditBlock();
    edit();
    box->document()->appendUndoItem(new UndoBarrier);
    block.endEditBlock();
}

} // namespace

EditCommands::EditCommands(QWidget* window, QAction* cut, QAction* copy, QAction* paste)
    : QObject(window)
    , window_(window)
    , cut_(cut)
    , copy_(copy)
    , paste_(paste) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditCommands::update);
    // A box that already has the focus sends no focusChanged, so it is picked up here.
    follow(QApplication::focusWidget());
}

QWidget* EditCommands::box() const {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != window_)
        return nullptr;
    if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused))
        return focused;
    return nullptr;
}

void EditCommands::follow(QWidget* focused) {
    // A menu opened over the box takes no focus from it; a box of another window does.
    if (focused && focused->window() != window_ && followed_) {
        followed_->disconnect(this);
        followed_ = nullptr;
    }
    // Asks box() rather than trusting the argument, so focus on a button, or on nothing, also ends
    // the following.
    QWidget* now = box();
    // The same box keeps its connection; connecting again would run update() twice for one
    // selection change.
    if (now != followed_) {
        if (followed_)
            followed_->disconnect(this);
        followed_ = now;
        if (auto* line = qobject_cast<QLineEdit*>(now))
            connect(line, &QLineEdit::selectionChanged, this, &EditCommands::update);
        if (auto* text = qobject_cast<QPlainTextEdit*>(now))
            connect(text, &QPlainTextEdit::selectionChanged, this, &EditCommands::update);
    }
    update();
}

// With no box followed neither cast matches, both flags stay false and all three items are
// disabled. A read-only box with a selection enables Copy alone.
void EditCommands::update() {
    bool selection = false;
    bool editable = false;
    if (auto* line = qobject_cast<QLineEdit*>(followed_.data())) {
        selection = line->hasSelectedText();
        editable = !line->isReadOnly() && line->isEnabled();
        // A password box copies nothing.
        if (line->echoMode() != QLineEdit::Normal)
            selection = false;
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(followed_.data())) {
        selection = text->textCursor().hasSelection();
        editable = !text->isReadOnly() && text->isEnabled();
    }
    cut_->setEnabled(selection && editable);
    copy_->setEnabled(selection);
    paste_->setEnabled(editable && clipboardHasText());
}

// Acts on the box that has the focus now and does nothing without one. The one-line box keeps its
// own undo history, so only the larger box goes through asOneEdit().
void EditCommands::cut() {
    if (auto* line = qobject_cast<QLineEdit*>(box()))
        line->cut();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box()))
        asOneEdit(text, [text] { text->cut(); });
    update();
}

void EditCommands::copy() {
    if (auto* line = qobject_cast<QLineEdit*>(box()))
        line->copy();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box()))
        text->copy();
}

void EditCommands::paste() {
    if (auto* line = qobject_cast<QLineEdit*>(box()))
        line->paste();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box()))
        asOneEdit(text, [text] { text->paste(); });
    // The paste may have changed the selection, so the items are worked out again.
    update();
}
