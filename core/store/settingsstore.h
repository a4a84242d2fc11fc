// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/settingsrecord.h"

#include <QObject>
#include <QString>

// The settings while the program runs: the one record in memory, the file it is read from and
// written to, and the folders that follow from it. The settings window writes through it, and
// everything that shows or uses a folder listens to changed().
class SettingsStore : public QObject {
    Q_OBJECT
public:
    explicit SettingsStore(QString path, QObject* parent = nullptr);

    const QString& path() const { return path_; }
    const SettingsRecord& record() const { return record_; }

    // Reads the file into the record, creating the file when it is missing, and says changed()
    // when the record read differs. A file that cannot be read raises Failure and leaves the
    // record as it was.
    void load();
    // Writes the record to the file and holds it from then on, then says so with changed(). A
    // file that cannot be written raises Failure and leaves the record as it was.
    void save(const SettingsRecord& record);

    // The folder the game reads its scripts from, or an empty string while none is known.
    QString scriptsFolder() const;
    // The folder where the Open and Save As dialogs start.
    QString dialogFolder() const;

signals:
    // The record now differs from before: read anew or saved.
    void changed();

private:
    QString path_;
    SettingsRecord record_;
};
