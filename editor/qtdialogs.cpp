/*
 * Asks the program's questions and picks its files through Qt's modal dialogs, turning the plain
 * Dialogs types into Qt's buttons, icons and filter text on the way in and Qt's results back into
 * answers on the way out.
 */
#include "editor/qtdialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// QFileDialog takes the pattern from between the brackets: "Scripts" with "*.txt" becomes "Scripts
// (*.txt)".
QString qtFilter(const Dialogs::FileFilter& filter) {
    return filter.description + QStringLiteral(" (") + filter.pattern + u')';
}

} // namespace

Dialogs::Answer QtDialogs::message(QWidget* parent, const QString& text, const QString& title,
                                   Buttons buttons, Icon icon) {
    QMessageBox box(
        icon == Icon::Information ? QMessageBox::Information : QMessageBox::Warning, title, text,
        buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Ok ends up here. For a yes-or-no question, a result other than Yes counts as No.
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

// A cancelled dialog gives a null string, which goes back to the caller as it is.
QString QtDialogs::openFile(QWidget* parent, const QString& folder, const FileFilter& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, qtFilter(filter));
}

QString QtDialogs::saveFile(QWidget* parent, const QString& folder, const FileFilter& filter) {
    // The game's own dialogs replaced an existing script without asking; so does this one.
    return QFileDialog::getSaveFileName(parent, QString(), folder, qtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
