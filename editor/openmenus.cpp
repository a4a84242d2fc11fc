// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/openmenus.h"

#include "core/store/recentlist.h"
#include "core/store/settingsstore.h"
#include "editor/fileflow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace openmenus {

namespace {

// A file name as a menu shows it: an "&" stands for itself, not for the item's key.
QString menuText(QString text) {
    // The parameter is a copy, so the caller's name stays as it was: "a&b.txt" gives "a&&b.txt".
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

QList<Entry> scriptsFolderEntries(const QString& folder) {
    // QDir takes an empty path as the current directory, whose files would be listed instead.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QList<Entry> entries;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // The names are sorted already, so a fuller folder loses those at the end of the order.
        if (entries.size() == kMaxScripts)
            break;
        entries.append(
            {dir.filePath(name), menuText(name) + QStringLiteral(" \u2014 /") + menuText(name)});
    }
    return entries;
}

// All names are collected first, so that each can be counted against the whole list. The count
// includes the entry itself, hence more than 1: of /a/x.txt, /b/x.txt and /a/y.txt, the first two
// show their paths and the third shows y.txt.
QList<Entry> recentEntries(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    QList<Entry> entries;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString shown =
            names.count(names[i]) > 1 ? QDir::toNativeSeparators(paths[i]) : names[i];
        // The number is put in before the name is joined on, so a "%1" in a file name stays as it
        // is.
        entries.append({paths[i], QStringLiteral("&%1 ").arg(i + 1) + menuText(shown)});
    }
    return entries;
}

} // namespace openmenus

namespace {

// An entry that says the list is empty.
void addNone(QMenu* menu, const char* name) {
    QAction* none = menu->addAction(QStringLiteral("(none)"));
    none->setObjectName(QLatin1StringView(name));
    none->setEnabled(false);
}

} // namespace

// The flow and the settings are held by reference and must outlive this object.
OpenMenus::OpenMenus(FileFlow& flow, QMenu* recent, QMenu* fromScripts, QString listPath,
                     const SettingsStore& settings, QObject* parent)
    : QObject(parent)
    , flow_(flow)
    , recent_(recent)
    , fromScripts_(fromScripts)
    , listPath_(std::move(listPath))
    , settings_(settings) {
    // Filled when the File menu opens, so that an empty list shows disabled there already, and
    // again when the list itself opens.
    if (auto* fileMenu = qobject_cast<QMenu*>(recent_->parentWidget())) {
        connect(fileMenu, &QMenu::aboutToShow, this, [this] {
            fillRecent();
            fillFromScripts();
        });
    }
    connect(recent_, &QMenu::aboutToShow, this, &OpenMenus::fillRecent);
    connect(fromScripts_, &QMenu::aboutToShow, this, &OpenMenus::fillFromScripts);

    // Paths are stored and removed in absolute form, so a file reached by a relative path matches
    // its entry.
    connect(&flow_, &FileFlow::scriptFileUsed, this, [this](const QString& path) {
        recentlist::add(listPath_, QFileInfo(path).absoluteFilePath());
    });
    connect(&flow_, &FileFlow::scriptNotOpened, this, [this](const QString& path) {
        // A file that is still there but could not be opened keeps its place in the list.
        if (!QFileInfo::exists(path))
            recentlist::remove(listPath_, QFileInfo(path).absoluteFilePath());
    });
}

// Rebuilds the menu from the stored list. Clearing it deletes the old actions, and their
// connections go with them.
void OpenMenus::fillRecent() {
    recent_->clear();
    const QList<openmenus::Entry> entries = openmenus::recentEntries(recentlist::read(listPath_));
    int number = 0;
    for (const openmenus::Entry& entry : entries) {
        QAction* action = recent_->addAction(entry.caption);
        action->setObjectName(QStringLiteral("mnuRecent%1").arg(++number));
        action->setStatusTip(QDir::toNativeSeparators(entry.path));
        // The action fires long after this loop has ended, so it needs a path of its own.
        const QString path = entry.path;
        connect(action, &QAction::triggered, this, [this, path] { flow_.openScript(path); });
    }
    if (entries.isEmpty())
        addNone(recent_, "mnuRecentNone");
    recent_->addSeparator();
    QAction* clear = recent_->addAction(QStringLiteral("Clear Recent Scripts"));
    clear->setObjectName(QStringLiteral("mnuClearRecent"));
    clear->setEnabled(!entries.isEmpty());
    // This empties the stored list only; the menu catches up when it is next filled.
    connect(clear, &QAction::triggered, this, [this] { recentlist::clear(listPath_); });
}

void OpenMenus::fillFromScripts() {
    fromScripts_->clear();
    const QList<openmenus::Entry> entries =
        openmenus::scriptsFolderEntries(settings_.scriptsFolder());
    int number = 0;
    for (const openmenus::Entry& entry : entries) {
        QAction* action = fromScripts_->addAction(entry.caption);
        action->setObjectName(QStringLiteral("mnuScript%1").arg(++number));
        action->setStatusTip(QDir::toNativeSeparators(entry.path));
        const QString path = entry.path;
        connect(action, &QAction::triggered, this, [this, path] { flow_.openScript(path); });
    }
    if (entries.isEmpty())
        addNone(fromScripts_, "mnuScriptsNone");
    // A disabled submenu cannot be opened, so its own aboutToShow cannot enable it again; the
    // filling done when the File menu opens does that once the folder has files.
    fromScripts_->menuAction()->setEnabled(!entries.isEmpty());
}
