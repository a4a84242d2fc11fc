// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/gameinstalls.h"

#include <QString>
#include <QStringList>

// Where the game reads its chat scripts. Older clients read the Scripts folder beside
// Anarchy.exe; the current one reads a folder of the player's local application data,
// AppData/Local/Funcom/Anarchy Online/<install>/Anarchy Online/scripts, which under Wine or
// Proton lies inside the prefix that holds the game.
namespace gamescripts {

// The local application data folders (".../AppData/Local") that the game in gameFolder may use:
// on Windows %LOCALAPPDATA%; elsewhere those of every user of the Wine prefix that holds the
// folder, or, for a game in a Steam library, of every Proton prefix of that library.
QStringList localAppDataFolders(const QString& gameFolder,
                                const gameinstalls::Environment& environment);

// The folder the game named by exePath reads its scripts from, ending in the separator: the
// scripts folder in its local application data beside the Prefs/Prefs.xml the game changed last,
// or the scripts folder changed last where no install has a Prefs.xml, when there is one, else
// the Scripts folder beside Anarchy.exe when it exists. Empty when exePath names no Anarchy.exe
// or neither folder exists.
QString scriptsFolder(const QString& exePath, const gameinstalls::Environment& environment);

// The folder where the Open and Save As dialogs start: the folder the game reads its scripts from
// (the one in its local application data, else the Scripts folder beside Anarchy.exe), else the
// game folder when neither exists, else home when the game path names no Anarchy.exe or its
// folder is gone.
QString dialogFolder(const QString& exePath, const gameinstalls::Environment& environment);

} // namespace gamescripts
