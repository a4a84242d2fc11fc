#pragma once

#include <QString>
#include <QStringView>

// The three forms in which a click adds text to the end of the script.
namespace insertion {

// The line end the game reads: carriage return, line feed.
inline constexpr QLatin1StringView strEnter{"\r\n"};

QString commandLine(QStringView text);
QString inlineToken(QStringView text);
// An empty name addresses every pet; any other name, spaces included, is written as typed.
QString petNameAware(QStringView petName, QStringView verb);

} // namespace insertion
