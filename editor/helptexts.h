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
QString helpText(const QString& homePage = QString::fromLatin1(kHomePage));

} // namespace helptexts
