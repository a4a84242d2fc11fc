// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/scriptfile.h"
#include "kit/dialogs.h"

#include <QObject>
#include <QString>

class ScriptBox;
class SettingsStore;
class QWidget;

// The script as a document: whether it has a file of its own and which, whether it has changed
// since it was last opened, saved or started afresh, and the File menu's verbs over it. The main
// window drives it; every question and error goes to the window through Dialogs.
class FileFlow : public QObject {
    Q_OBJECT
public:
    // The Open and Save As dialogs start in the settings' dialog folder, read at each use.
    FileFlow(Dialogs& dialogs, QWidget* window, ScriptBox* box, const SettingsStore& settings);

    // True while the script has no file of its own.
    bool untitled() const { return untitled_; }
    // The file last opened or saved as, which Save writes while not untitled.
    const QString& currentFile() const { return currentFile_; }
    // How the lines of the current file end, which Save keeps: those of the file opened, CR LF
    // after every line of a new script.
    const scriptfile::LineEnds& lineEnds() const { return lineEnds_; }
    // The window's caption: "Orlenza", then the file's name once the script has a file, followed
    // by the place of the marker that the window shows while the script has unsaved changes.
    QString caption() const;

    // File > New: asks about unsaved changes, then empties the script and makes it untitled.
    // Returns whether it went on, so that the window can start its boxes afresh too.
    bool newScript();
    // File > Open: asks about unsaved changes, then offers the Open dialog.
    void open();
    // What File > Open does once a file is chosen: asks about unsaved changes first, then reads
    // the file into the script box under the error trap and makes it the current file. A file
    // of UTF-8 text with characters beyond ASCII is read as the player chooses: as UTF-8, which
    // leaves the script changed, since saving writes other bytes; byte for byte; or not at all.
    // A file that cannot be read is reported and changes nothing.
    void openScript(const QString& path);
    // File > Save and Save As; each returns whether the script was written. A write that fails
    // is reported with OK and "Save As...", which chooses another file for it.
    bool save();
    bool saveAs();
    // Puts back a script kept from a program that ended before it was saved: the text as it was,
    // the file it had (none while untitled) as the current file, and marked changed, so that Save
    // writes it there.
    void restore(const QString& script, const QString& path);
    // Whether a command about to drop the script may go on: when the script has changed, the
    // player chooses to save it first, to drop it, or to stay.
    bool maybeSave();
    // Reads the file into the script box as Open does, without asking about unsaved changes:
    // for a file the program itself has just changed on the disk, once the player was asked.
    void reload(const QString& path) { loadFile(path); }
    // Whether the script has changes that are not saved.
    bool modified() const;
    // Whether the script's own file is the file at path.
    bool isCurrent(const QString& path) const;
    // The current file was renamed or moved on the disk to path: the script stays as it is, and
    // Save writes it there from now on.
    void followMove(const QString& path);

signals:
    // The script has become another file, or untitled: the caption changes.
    void currentFileChanged();
    // The script is another one now: a new one, or one read from a file.
    void scriptStartedAfresh();
    // A script file was read into the box or written from it.
    void scriptFileUsed(const QString& path);
    // A script file could not be read; the player was told why.
    void scriptNotOpened(const QString& path);
    // The script has been written to its file.
    void saved();

private:
    void loadFile(const QString& path);
    // Asks whether a file of UTF-8 text is read as such or byte for byte, as the game reads it.
    Dialogs::Answer askHowToRead(const QString& path);
    void saveFile(const QString& path);
    // Writes the script to path; where that fails, says why and offers Save As. Returns whether
    // the script was written, there or where Save As put it.
    bool writeOrOfferSaveAs(const QString& path);
    void setCurrentFile(const QString& path);

    Dialogs& dialogs_;
    QWidget* window_;
    ScriptBox* box_;
    const SettingsStore& settings_;
    bool untitled_ = true;
    QString currentFile_;
    scriptfile::LineEnds lineEnds_;
};
