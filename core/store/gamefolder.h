// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/settingsrecord.h"

#include <QString>

#include <optional>

// Where the game lives: its folder, its Scripts folder and its Anarchy.exe, derived either from
// the Anarchy.exe the player picked or from a folder the player typed.
namespace gamefolder {

inline constexpr QLatin1StringView kExecutable{"Anarchy.exe"};
inline constexpr QLatin1StringView kScripts{"Scripts"};

struct Paths {
    QString gamePath;   // the game folder, ending in the separator
    QString scriptPath; // the game folder, "Scripts" and the separator
    QString exePath;    // the full path of Anarchy.exe

    // Stores the three paths in their fields, each cut to its own width, and whole beside them.
    void storeIn(SettingsRecord& record) const;
    bool operator==(const Paths&) const = default;
};

// The game folder is the picked name up to its first "Anarchy.exe", compared case for case.
// A name without it is not the game's program and gives nothing.
std::optional<Paths> fromExecutable(const QString& fileName, QChar separator);

// A typed folder, with or without its trailing separator. An empty text names no folder.
std::optional<Paths> fromFolder(const QString& folder, QChar separator);

// The folder the player typed into the Game Path box, when the box holds something other than
// what the window last put there; trailing spaces, such as a field's padding, do not count.
std::optional<QString> typedFolder(const QString& boxText, const QString& lastShown);

} // namespace gamefolder
