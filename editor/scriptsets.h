// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Dialogs;
class FileFlow;
class ScriptsPanel;
class SettingsStore;
class QWidget;

// What the window does with the scripts of the Scripts folder as a set: File > New from Template,
// Export Scripts and Import Scripts, and the rename or move the Scripts panel asks for. Every
// question goes through Dialogs. Nothing is written before the player agrees; nothing but the
// zip the player names is written outside the Scripts folder; every change is whole or not made.
class ScriptSets : public QObject {
    Q_OBJECT
public:
    ScriptSets(Dialogs& dialogs, QWidget* window, FileFlow& file, const SettingsStore& settings,
               ScriptsPanel& panel);

    // Writes the scripts of a pattern, its blanks filled as the player chose, into the Scripts
    // folder, and opens the first.
    void newFromTemplate();
    // The script and the scripts it calls, or the scripts of a folder, as a zip.
    void exportScripts();
    // The scripts at these paths below the Scripts folder as a zip the player names.
    void exportPaths(const QStringList& paths);
    // A zip or a folder into the Scripts folder, once the player has seen what it writes.
    void importScripts();
    // Renames or moves the script at path below the Scripts folder, and the calls to it.
    void rename(const QString& path);

signals:
    // Scripts of the Scripts folder were written.
    void scriptsWritten();

private:
    // The Scripts folder, or empty with the player told how to set one.
    QString scriptsFolder(const QString& title) const;
    void importPack(const QString& source, const QString& folder, bool zip);
    void told(const QString& text, const QString& title, bool problem) const;

    Dialogs& dialogs_;
    QWidget* window_;
    FileFlow& file_;
    const SettingsStore& settings_;
    ScriptsPanel& panel_;
};
