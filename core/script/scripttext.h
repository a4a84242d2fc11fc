// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The script box's document keeps paragraphs, not line ends. These turn its raw text into the
// script as the game reads it: every paragraph or line separator becomes CR LF, every other
// character (colour codes, no-break spaces) stays as it is.
namespace scripttext {

QString fromDocumentText(QString raw);

// The plain form the game's chat shows of a typographic quotation mark, dash or ellipsis, as
// text pasted from the web brings them, and of the no-break space: ' for ‘ ’ ‚ ‛, " for “ ” „,
// - for –, -- for —, ... for …, a plain space for the no-break space. Empty for any other
// character.
QStringView plainForm(QChar c);
// The text with every such character in its plain form.
QString plainQuotesAndDashes(QStringView text);

} // namespace scripttext
