// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/chatwriting.h"
#include "core/script/scriptindex.h"
#include "core/script/scriptpack.h"
#include "core/script/scriptset.h"
#include "core/script/templates.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QWidget;

// Every modal dialog of the program goes through this interface: the program passes the Qt
// implementation, tests pass one that answers from a script without blocking.
class Dialogs {
public:
    // SaveDiscardCancel: "&Save" (the default), "&Discard" and "Cancel" (the Escape key).
    // RestoreDiscard: "&Restore" (the default) and "&Discard"; the player must choose one.
    // Utf8BytesCancel: "Read as &UTF-8" (the default), "Read as &Bytes" and "Cancel" (the
    // Escape key).
    // OkOpenGuide: "OK" (the default and the Escape key) and "&Open User Guide".
    // OkSaveAs: "OK" (the default and the Escape key) and "Save &As...".
    // ScriptFolderCancel: "This &Script and Its Calls" (the default), "A &Folder..." and
    // "Cancel" (the Escape key).
    // ZipFolderCancel: "A &Zip..." (the default), "A &Folder..." and "Cancel" (the Escape key).
    enum class Buttons {
        Ok,
        YesNo,
        SaveDiscardCancel,
        RestoreDiscard,
        Utf8BytesCancel,
        OkOpenGuide,
        OkSaveAs,
        ScriptFolderCancel,
        ZipFolderCancel
    };
    enum class Icon { Information, Exclamation, Question };
    enum class Answer {
        Ok,
        Yes,
        No,
        Save,
        Discard,
        Cancel,
        Restore,
        Utf8,
        Bytes,
        OpenGuide,
        SaveAs,
        Script,
        Folder,
        Zip
    };

    // One file type of a file dialog: its description and the patterns of the names it lists,
    // separated by spaces ("*.txt *.aa").
    struct FileFilter {
        QString description;
        QString pattern;

        bool operator==(const FileFilter&) const = default;
    };
    // The file types a file dialog offers, in the order of its list; it starts with the first.
    using FileFilters = QList<FileFilter>;

    // Where an Open dialog starts, and what it offers besides the usual.
    struct OpenPlaces {
        // A dialog that starts in a folder (empty: the working folder) and offers nothing more.
        OpenPlaces(QString startFolder = QString())
            : folder(std::move(startFolder)) {}

        QString folder;
        QStringList sidebar;     // folders listed in the dialog's side panel
        bool showHidden = false; // hidden files and folders are listed and can be entered
    };

    virtual ~Dialogs() = default;

    virtual Answer message(QWidget* parent, const QString& text, const QString& title,
                           Buttons buttons, Icon icon) = 0;

    // Each returns the chosen file's full path, or an empty string when the player cancels. The
    // Save As dialog starts in a folder, or at a file whose name it puts in its name box, and
    // asks before it names a file that exists already.
    virtual QString openFile(QWidget* parent, const OpenPlaces& places,
                             const FileFilters& filters) = 0;
    virtual QString saveFile(QWidget* parent, const QString& start, const FileFilters& filters) = 0;
    // A folder chosen in the folder dialog, which starts in start and shows hidden folders too;
    // an empty string on Cancel.
    virtual QString folder(QWidget* parent, const QString& start, const QString& title) = 0;

    // A colour picked in the colour dialog, which starts at a colour; nothing on Cancel.
    virtual std::optional<QColor> colour(QWidget* parent, const QColor& start,
                                         const QString& title) = 0;
    // The link asked for in the Insert Link dialog, which starts filled in as start; nothing on
    // Cancel.
    virtual std::optional<chatwriting::Link> link(QWidget* parent,
                                                  const chatwriting::Link& start) = 0;

    // A line of text asked for under a label, the box starting with start; nothing on Cancel.
    virtual std::optional<QString> text(QWidget* parent, const QString& title, const QString& label,
                                        const QString& start) = 0;
    // New from Template: a pattern chosen with the words of its blanks and the names of its
    // scripts, which must not be taken in the Scripts folder the index holds; nothing on Cancel.
    virtual std::optional<templates::Choice> scriptTemplate(QWidget* parent,
                                                            const ScriptIndex& scripts) = 0;
    // A rename or move of a script, with the lines of the scripts that call it that it changes:
    // Yes renames and changes them, No only renames, Cancel does nothing.
    virtual Answer reviewRename(QWidget* parent, const scriptset::Rename& rename) = 0;
    // What an import will write and what is wrong, before anything is written: the choice for
    // each of the plan's files (those there already are left, replaced or kept beside the new
    // one), or nothing on Cancel.
    virtual std::optional<QList<scriptpack::Choice>> reviewImport(QWidget* parent,
                                                                  const scriptpack::Plan& plan) = 0;
};
