#pragma once

#include <QString>

// The script box's document keeps paragraphs, not line ends. These turn its raw text into the
// script as the game reads it: every paragraph or line separator becomes CR LF, every other
// character (colour codes, no-break spaces) stays as it is.
namespace scripttext {

QString fromDocumentText(QString raw);

} // namespace scripttext
