// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/version.h"

#include <QString>

// The texts of the Help menu's two message boxes.
namespace helptexts {

// The program's home page; Help points the player to it.
inline constexpr char kHomePage[] = "http://www.orlenza.org/Orlenza/index.htm";

// The version About shows.
inline constexpr const char* kVersion = version::kAbout;

QString aboutTitle();
QString aboutText(const QString& version);
QString helpTitle();
// Sends the player to the home page; with a user guide on this computer, names it too.
QString helpText(const QString& homePage = QString::fromLatin1(kHomePage),
                 const QString& localGuide = QString());

// The user guide that came with the program, found from the folder of the program's file: beside
// Orlenza.exe, as the Windows zip and installer put it, or in share/doc/orlenza beside the bin
// folder, as the Debian package does. Empty when it is in neither place.
QString localGuide(const QString& programFolder);

} // namespace helptexts
