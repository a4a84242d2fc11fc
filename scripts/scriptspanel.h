// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/scriptset.h"

#include <QHash>
#include <QWidget>

class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QThread;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsStore;

// The Scripts panel: the Scripts folder as a tree of its folders and scripts, each script with
// its run line, its bytes against the 4,096 the game loads and its count of problems; below the
// tree, the scripts the one selected calls, the calls that find nothing marked, and the scripts
// that call it. A filter keeps the scripts whose path holds its words. The panel follows the
// folder on the disk.
//
// The tree shows as soon as the folder is read; the problems and calls, which need every script
// read and checked, are filled in once a thread of their own has done so, so that typing never
// waits for them. The panel asks its window to open, rename or export a script through signals.
class ScriptsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScriptsPanel(const SettingsStore& settings, QWidget* parent = nullptr);
    ~ScriptsPanel() override;

    // The scripts as last read, examined once the thread has checked them.
    const scriptset::Set& set() const { return set_; }
    // Reads the folder again now; the problems follow from the thread.
    void refresh();
    // The same while the panel shows; a hidden one reads the folder once it shows.
    void refreshWhenShown();
    // The script selected, by its path below the Scripts folder; empty when none is.
    QString selectedScript() const;
    // The folder selected, as a path on the disk; empty when a script or nothing is.
    QString selectedFolder() const;
    void selectScript(const QString& path);
    // The least width that shows the figures' columns whole and nameChars letters of a run line
    // beside them, in the panel's font as it is now.
    int leastWidth(int nameChars) const;

signals:
    // A script to open in the script box, as a path on the disk.
    void openAsked(const QString& file);
    void renameAsked(const QString& path);
    // Scripts to export, by their paths below the Scripts folder.
    void exportAsked(const QStringList& paths);
    // The scripts were read anew from the disk, and once more when their problems are known.
    void scriptsRead();
    void scriptsExamined();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildTree();
    void fillFigures();
    void showCalls();
    void filter(const QString& words);
    void examineInBackground();
    void takeExamined(const scriptset::Set& examined, int generation);
    void watchFolders();
    void openItem(QTreeWidgetItem* item);
    QTreeWidgetItem* itemOf(const QString& path) const;
    // Every script of the selected folder, or the selected script and the scripts it calls.
    QStringList toExport() const;

    const SettingsStore& settings_;
    QLineEdit* filter_;
    QTreeWidget* tree_;
    QTreeWidget* calls_;
    QLabel* summary_;
    QFileSystemWatcher* watcher_;
    // A change on the disk is read once the changes around it have come.
    QTimer* settle_;
    scriptset::Set set_;
    // The problems and calls of the scripts before the last reading, until the thread has
    // them anew: a script whose size and time are the same keeps its figures meanwhile.
    QHash<QString, scriptset::Script> known_;
    QHash<QString, QTreeWidgetItem*> items_;
    QThread* examiner_ = nullptr;
    bool examineAgain_ = false;
    int generation_ = 0;
};
