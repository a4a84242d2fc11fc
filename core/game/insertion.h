// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The forms in which a click adds text to the script, and where that text joins it.
namespace insertion {

// The line end the game reads: carriage return, line feed.
inline constexpr QLatin1StringView kLineEnd{"\r\n"};

// A command line: the text, then a line end. A block of several command lines ends the same way.
QString commandLine(QStringView text);
// An inline token: the text alone, which continues the line it is added to.
QString inlineToken(QStringView text);
// Whether text added to the script is one or more command lines (it ends in a line end) rather
// than an inline token.
bool isCommandLines(QStringView added);

// Whether a command line may go on the end of this last line of the script: an empty line, or one
// that ends in a space, as after every inline token. Any other line was typed or written to stand
// on its own, and joining a command to it would make the game say the whole line aloud.
bool commandMayContinue(QStringView lastLine);

// An inline token as it fills a selected placeholder: without its trailing blank, which only
// separates it from what a later click adds after it.
QString tokenForBlank(QStringView token);

// A name as the game reads it after a command's word, a pet's after "/pet" or a group's after
// "/g": a name that holds a space between double quotation marks, since the game takes the first
// word alone otherwise; a name already between them, or without spaces, as typed.
QString quotedName(QStringView name);
// "/pet ", then the pet's name and a space: the start of a pet command. An empty name addresses
// every pet and is left out.
QString petAddress(QStringView petName);
// A pet command line: the address of petName, then the verb, then the line end.
QString petNameAware(QStringView petName, QStringView verb);

} // namespace insertion
