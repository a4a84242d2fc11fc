#pragma once

#include <QString>
#include <QStringView>

// The three forms in which a click adds text to the end of the script.
namespace insertion {

// The line end the game reads: carriage return, line feed.
inline constexpr QLatin1StringView kLineEnd{"\r\n"};

QString commandLine(QStringView text);
QString inlineToken(QStringView text);
// "/pet ", then the pet's name and a space: the start of a pet command. An empty name addresses
// every pet and is left out; any other name, spaces included, is written as typed.
QString petAddress(QStringView petName);
// A pet command line: the address of petName, then the verb.
QString petNameAware(QStringView petName, QStringView verb);

} // namespace insertion
