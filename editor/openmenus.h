// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class FileFlow;
class SettingsStore;
class QMenu;

namespace openmenus {

inline constexpr qsizetype kMaxScripts = 40;

// An entry of the File menu's lists: the script it opens and its caption.
struct Entry {
    QString path;
    QString caption;
    bool operator==(const Entry&) const = default;
};

// The files of the game's Scripts folder as "Open From Scripts" lists them: sorted by name
// without regard to case, at most kMaxScripts, each shown with the command that runs it in the
// game, a slash and the file's whole name ("hello.txt — /hello.txt"). Hidden files are left out;
// a missing or unreadable folder lists nothing.
QList<Entry> scriptsFolderEntries(const QString& folder);

// The recent scripts as "Recent Scripts" lists them: "&1" to "&8" and the file's name, or its
// whole path where two of the list share a name.
QList<Entry> recentEntries(const QStringList& paths);

} // namespace openmenus

// The File menu's two lists of scripts to open: the recent scripts, kept beside the settings
// file, and the files of the game's Scripts folder. Both are read each time the File menu or the
// list opens. Choosing an entry opens the script as File > Open does, asking first about unsaved
// changes; a recent script that has gone is reported and dropped from the list.
class OpenMenus : public QObject {
public:
    // The settings give the game's Scripts folder at each use, or an empty string.
    OpenMenus(FileFlow& flow, QMenu* recent, QMenu* fromScripts, QString listPath,
              const SettingsStore& settings, QObject* parent);

private:
    void fillRecent();
    void fillFromScripts();

    FileFlow& flow_;
    QMenu* recent_;
    QMenu* fromScripts_;
    QString listPath_;
    const SettingsStore& settings_;
};
