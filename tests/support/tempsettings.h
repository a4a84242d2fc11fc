// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/settingsfile.h"

#include <QTemporaryDir>

// A settings file in a temporary folder of its own, so that no test reads or writes the player's.
class TempSettings {
public:
    QString path() const { return dir_.filePath(QStringLiteral("Orlenza.ini")); }
    QString folder() const { return dir_.path(); }

    // Saves a record, as the settings window would, so that the start-up check stays silent.
    void save(const QString& gameFolder = QStringLiteral("/games/AO/")) const {
        SettingsRecord record;
        record.configRun = -1;
        record.header = kSettingsNotice;
        record.gamePath = gameFolder;
        record.scriptPath = gameFolder + QStringLiteral("Scripts/");
        record.exePath = gameFolder + QStringLiteral("Anarchy.exe");
        writeSettings(path(), record);
    }

private:
    QTemporaryDir dir_;
};
