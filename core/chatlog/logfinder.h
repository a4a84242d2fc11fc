// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/gameinstalls.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Where the game keeps its chat logs: one Log.txt for each chat window of each character that
// has logging on, in
//   <local app data>/Funcom/Anarchy Online/<install>/Anarchy Online/Prefs/<account>/Char<id>/
//       Chat/Windows/Window<N>/Log.txt
// beside the window's Config.xml, which holds its name and whether it logs. The finder only reads:
// it writes no file and keeps none open.
namespace chatlog {

// Whether a chat window logs, as its Config.xml says.
enum class Logging {
    On,
    Off,
    Unknown, // its Config.xml is missing or cannot be read
};

// One chat window of one character, with its log when it has one.
struct ChatWindowLog {
    QString prefsFolder; // the Prefs folder it was found in
    QString account;     // the account's folder name
    QString character;   // the character's number, from its Char<id> folder
    QString window;      // the window's folder name: "Window3"
    QString windowName;  // its name in the game's chat, from Config.xml; empty when unknown
    Logging logging = Logging::Unknown;
    QString path;        // the path of its Log.txt, whether or not it exists
    bool exists = false; // whether it has a log
    qint64 size = 0;
    QDateTime lastChange;
    // What went wrong reading the window: its Config.xml missing or damaged. Empty when nothing.
    QString problem;
};

struct FoundLogs {
    // The newest log first, then the windows without a log, by their folder.
    QList<ChatWindowLog> windows;
    // The Prefs folders looked in, each once.
    QStringList prefsFolders;
    // What could not be read, as sentences: a folder that cannot be listed.
    QStringList problems;
};

// What the Config.xml of a chat window says.
struct WindowConfig {
    QString name;
    Logging logging = Logging::Unknown;
    QString problem; // empty when it was read whole
};
WindowConfig readWindowConfig(const QString& path);

// The Prefs folders of every game install found: in the local application data of each, and
// beside the Anarchy.exe of an older client.
QStringList prefsFolders(const gameinstalls::Environment& environment);

// The chat windows of every Prefs folder of the installs found and of the folders given, which
// may be a Prefs folder or any folder in or above one: an install's folder, an account's, a
// character's, its Chat folder, a chat window's.
FoundLogs findLogs(const gameinstalls::Environment& environment,
                   const QStringList& pickedFolders = {});

// The chat windows in or below one folder, as findLogs reads them.
FoundLogs findLogsIn(const QStringList& folders);

} // namespace chatlog
