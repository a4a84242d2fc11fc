/*
 * Shows the program's questions and file choosers with Qt's own dialogs and turns what the user
 * did into a Dialogs answer or a path. Each message box gets the buttons for the set asked for and
 * runs modally, so the caller waits until it closes. Sets made of Qt's standard buttons are
 * answered from the result of exec(), those with captions of their own from the button that was
 * clicked. A file chooser that is cancelled gives an empty path.
 */
#include "common/qtdialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Qt takes the patterns from the parentheses: the description "Scripts" with the pattern "*.txt"
// becomes "Scripts (*.txt)".
QString qtFilter(const Dialogs::FileFilter& filter) {
    return filter.description + QStringLiteral(" (") + filter.pattern + u')';
}

QMessageBox::Icon qtIcon(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

Dialogs::Answer askSaveDiscardCancel(QMessageBox& box) {
    // For buttons added by caption the result of exec() does not name the choice, so the pointers
    // are kept and compared with clickedButton().
    QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and the window's close button count as Cancel, so leaving the box never discards
    // anything.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Dialogs::Answer::Save;
    if (box.clickedButton() == discard)
        return Dialogs::Answer::Discard;
    return Dialogs::Answer::Cancel;
}

Dialogs::Answer askRestoreDiscard(QMessageBox& box) {
    QPushButton* restore = box.addButton(QStringLiteral("&Restore"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    // Unlike the box above, this one names no escape button, and neither button has the reject
    // role, so Qt finds none to press on Escape.
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() == restore)
        return Dialogs::Answer::Restore;
    if (box.clickedButton() == discard)
        return Dialogs::Answer::Discard;
    // Closed without a choice, as when the desktop session ends: nothing is dropped.
    return Dialogs::Answer::Cancel;
}

} // namespace

Dialogs::Answer QtDialogs::message(QWidget* parent, const QString& text, const QString& title,
                                   Buttons buttons, Icon icon) {
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    case Buttons::SaveDiscardCancel:
        return askSaveDiscardCancel(box);
    case Buttons::RestoreDiscard:
        return askRestoreDiscard(box);
    }
    return Answer::Ok;
}

QString QtDialogs::openFile(QWidget* parent, const QString& folder, const FileFilter& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, qtFilter(filter));
}

QString QtDialogs::saveFile(QWidget* parent, const QString& folder, const FileFilter& filter) {
    // The dialog asks before it names an existing file; No keeps the dialog open.
    return QFileDialog::getSaveFileName(parent, QString(), folder, qtFilter(filter));
}
