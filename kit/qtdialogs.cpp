// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/qtdialogs.h"

#include "kit/importreview.h"
#include "kit/linkdialog.h"
#include "kit/renamereview.h"
#include "kit/templatedialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

// Qt's form of a dialog's file types: "All Files (*);;Scripts (*.txt *.aa)".
QString qtFilters(const Dialogs::FileFilters& filters) {
    QStringList types;
    for (const Dialogs::FileFilter& filter : filters)
        types << filter.description + QStringLiteral(" (") + filter.pattern + u')';
    return types.join(QStringLiteral(";;"));
}

// The captions Qt's own dialogs show; the system's dialogs on Windows show the one they are given,
// and nothing when given none.
constexpr QLatin1StringView kOpenTitle{"Open"};
constexpr QLatin1StringView kSaveAsTitle{"Save As"};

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
    QPushButton* save = box.addButton(QStringLiteral("&Save"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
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
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() == restore)
        return Dialogs::Answer::Restore;
    if (box.clickedButton() == discard)
        return Dialogs::Answer::Discard;
    // Closed without a choice, as when the desktop session ends: nothing is dropped.
    return Dialogs::Answer::Cancel;
}

Dialogs::Answer askUtf8BytesCancel(QMessageBox& box) {
    QPushButton* utf8 = box.addButton(QStringLiteral("Read as &UTF-8"), QMessageBox::AcceptRole);
    QPushButton* bytes = box.addButton(QStringLiteral("Read as &Bytes"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(utf8);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == utf8)
        return Dialogs::Answer::Utf8;
    if (box.clickedButton() == bytes)
        return Dialogs::Answer::Bytes;
    return Dialogs::Answer::Cancel;
}

// Two choices, the first the default, and Cancel, the Escape key.
Dialogs::Answer askTwoOrCancel(QMessageBox& box, const QString& first, Dialogs::Answer firstAnswer,
                               const QString& second, Dialogs::Answer secondAnswer) {
    QPushButton* one = box.addButton(first, QMessageBox::AcceptRole);
    QPushButton* two = box.addButton(second, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(one);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == one)
        return firstAnswer;
    if (box.clickedButton() == two)
        return secondAnswer;
    return Dialogs::Answer::Cancel;
}

// OK, the default and the Escape key, beside a second button that answers other.
Dialogs::Answer askOkOr(QMessageBox& box, const QString& caption, Dialogs::Answer other) {
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* second = box.addButton(caption, QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == second ? other : Dialogs::Answer::Ok;
}

// Opens Qt's file dialog wide enough for the side panel's longest folder name and the columns of
// its details view ("DOS/Windows executable" among them), within the screen.
void fitToPlaces(QFileDialog& dialog) {
    const QFontMetrics metrics(dialog.font());
    int longest = 0;
    for (const QUrl& url : dialog.sidebarUrls())
        longest =
            std::max(longest, metrics.horizontalAdvance(QFileInfo(url.toLocalFile()).fileName()));
    // The folder icon, the margins and the scroll bar beside the name.
    const int sidebarWidth = longest + 4 * metrics.height();
    constexpr int kColumnsInCharacters = 90;
    const QRect screen = dialog.screen()->availableGeometry();
    const int width =
        std::min(sidebarWidth + kColumnsInCharacters * metrics.averageCharWidth(), screen.width());
    const int height =
        std::min(std::max(dialog.sizeHint().height(), 28 * metrics.height()), screen.height());
    dialog.resize(width, height);
    // The dialog sets its panes' sizes as it shows; a least width holds, up to a third.
    if (auto* sidebar = dialog.findChild<QWidget*>(QStringLiteral("sidebar")))
        sidebar->setMinimumWidth(std::min(sidebarWidth, width / 3));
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
    case Buttons::Utf8BytesCancel:
        return askUtf8BytesCancel(box);
    case Buttons::OkOpenGuide:
        return askOkOr(box, QStringLiteral("&Open User Guide"), Answer::OpenGuide);
    case Buttons::OkSaveAs:
        return askOkOr(box, QStringLiteral("Save &As..."), Answer::SaveAs);
    case Buttons::ScriptFolderCancel:
        return askTwoOrCancel(box, QStringLiteral("This &Script and Its Calls"), Answer::Script,
                              QStringLiteral("A &Folder..."), Answer::Folder);
    case Buttons::ZipFolderCancel:
        return askTwoOrCancel(box, QStringLiteral("A &Zip..."), Answer::Zip,
                              QStringLiteral("A &Folder..."), Answer::Folder);
    }
    return Answer::Ok;
}

QString QtDialogs::openFile(QWidget* parent, const OpenPlaces& places, const FileFilters& filters) {
    if (places.sidebar.isEmpty() && !places.showHidden)
        return QFileDialog::getOpenFileName(parent, kOpenTitle, places.folder, qtFilters(filters));
    QFileDialog dialog(parent, kOpenTitle, places.folder, qtFilters(filters));
#ifndef Q_OS_WIN
    // Qt's own dialog, since a Linux desktop's dialog keeps its own side panel and hidden files.
    // Windows players get the system's dialog, which starts in the folder and passes over the rest.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (places.showHidden)
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    QList<QUrl> sidebar = dialog.sidebarUrls();
    for (const QString& folder : places.sidebar) {
        const QUrl url = QUrl::fromLocalFile(folder);
        if (!sidebar.contains(url))
            sidebar << url;
    }
    dialog.setSidebarUrls(sidebar);
    fitToPlaces(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString QtDialogs::folder(QWidget* parent, const QString& start, const QString& title) {
    QFileDialog dialog(parent, title, start);
#ifndef Q_OS_WIN
    // Qt's own dialog, which lists the hidden folders a Wine prefix is in.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    fitToPlaces(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& start, const FileFilters& filters) {
    // The dialog asks before it names an existing file; No keeps the dialog open.
    return QFileDialog::getSaveFileName(parent, kSaveAsTitle, start, qtFilters(filters));
}

std::optional<QColor> QtDialogs::colour(QWidget* parent, const QColor& start,
                                        const QString& title) {
    const QColor chosen = QColorDialog::getColor(start, parent, title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<chatwriting::Link> QtDialogs::link(QWidget* parent, const chatwriting::Link& start) {
    LinkDialog dialog(parent, start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.link();
}

std::optional<QString> QtDialogs::text(QWidget* parent, const QString& title, const QString& label,
                                       const QString& start) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(start);
    // Wide enough for a path below the Scripts folder.
    dialog.resize(std::max(dialog.sizeHint().width(), 60 * dialog.fontMetrics().averageCharWidth()),
                  dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<templates::Choice> QtDialogs::scriptTemplate(QWidget* parent,
                                                           const ScriptIndex& scripts) {
    TemplateDialog dialog(parent, scripts);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

Dialogs::Answer QtDialogs::reviewRename(QWidget* parent, const scriptset::Rename& rename) {
    RenameReview dialog(parent, rename);
    if (dialog.exec() != QDialog::Accepted)
        return Answer::Cancel;
    return dialog.withCalls() ? Answer::Yes : Answer::No;
}

std::optional<QList<scriptpack::Choice>> QtDialogs::reviewImport(QWidget* parent,
                                                                 const scriptpack::Plan& plan) {
    ImportReview dialog(parent, plan);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choices();
}
