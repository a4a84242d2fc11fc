// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/recoverycopy.h"

#include <QObject>
#include <QString>
#include <QTimer>

class Dialogs;
class FileFlow;
class QWidget;
class ScriptBox;

// Keeps a recovery copy of the script while it has changes that are not saved, and offers the
// copies that ended programs left behind. The copy is written after a pause in the changes, never
// by a keystroke itself, so typing costs what it did; it goes when the script is saved, when its
// changes are dropped (New, Open) and when the program ends normally.
class Recovery : public QObject {
    Q_OBJECT
public:
    // The pause after the last change before the copy is written.
    static constexpr int kPauseMs = 1000;

    Recovery(Dialogs& dialogs, QWidget* window, ScriptBox* box, FileFlow* fileFlow,
             const QString& folder = recoverycopy::defaultFolder());
    ~Recovery() override;

    // Asks about each copy whose program no longer runs, newest first: Restore puts it in the
    // script box and ends the questions, so that the other copies wait for a later start; Discard
    // removes it.
    void offerCopies();

    // The file this program keeps its copy in.
    const QString& copyPath() const { return own_.path(); }

private:
    void changed();
    // Writes the copy now; returns whether it was written.
    bool writeCopy();
    void dropCopy();

    Dialogs& dialogs_;
    QWidget* window_;
    ScriptBox* box_;
    FileFlow* fileFlow_;
    QString folder_;
    recoverycopy::OwnCopy own_;
    QTimer pause_;
};
