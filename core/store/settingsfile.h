// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/settingsrecord.h"

#include <QString>

// The settings file: one record in a 900-byte slot. Each operation opens, uses and closes the
// file; a failure raises Failure with a description naming the file and the reason.

// Where the program keeps its settings, creating the folder when it is missing so that the first
// start can create the file: $XDG_CONFIG_HOME/Orlenza.ini (~/.config/Orlenza.ini), or on Windows
// %APPDATA%\Orlenza\Orlenza.ini. On Windows a first start there takes over the settings of an
// older install, which kept them in c:\Orlenza.ini (see carryOverSettings).
QString defaultSettingsPath();

// Where older installs on Windows kept the settings file. Normal users can no longer write there,
// so it is only ever read.
inline constexpr QLatin1StringView kOldSettingsPath{"c:\\Orlenza.ini"};

// When there is no file at path yet and oldPath holds one, its bytes become the file at path, so
// that the game path saved by an older install carries over. oldPath is never changed. Whether
// the bytes were taken; a failure to read or write leaves things as they were, and the start
// goes on as a first start.
bool carryOverSettings(const QString& oldPath, const QString& path);

// Reads the record, and the whole paths kept after it, into config. A missing file is created
// empty; an empty file, or one too short to hold a whole record, leaves config as it was, so the
// settings count as never saved.
void readSettings(const QString& path, SettingsRecord& config);

// Writes config as the first 900 bytes of the file. The old file is replaced only once the new
// one is complete, so a failure never leaves a cut record; bytes after the first 900 stay. Whole
// paths too long for the slot are refused before anything is written.
void writeSettings(const QString& path, const SettingsRecord& config);
