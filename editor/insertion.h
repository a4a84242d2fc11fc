#pragma once

#include <QString>
#include <QStringView>

// The three forms in which a click adds text to the end of the script.
namespace insertion {

// The line end the game reads: carriage return, line feed.
inline constexpr QLatin1StringView strEnter{"\r\n"};

enum class Form {
    CommandLine,  // the text, then a line end
    InlineToken,  // the text alone, continuing the current line
    PetNameAware, // "/pet ", the pet's name and a space when one is given, the verb, a line end
};

QString commandLine(QStringView text);
QString inlineToken(QStringView text);
// An empty name addresses every pet; any other name, spaces included, is written as typed.
QString petNameAware(QStringView petName, QStringView verb);

// The text a control of the given form adds; petName is read only by the pet-name aware form.
QString textFor(Form form, QStringView text, QStringView petName = {});

} // namespace insertion
