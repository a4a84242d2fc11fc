// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QPlainTextEdit;

// Screen readers read a box that shows colour codes as blocks with each code as its colour's
// name, as AccessibleText writes it, through an accessible text interface of the box's own.
// Offsets, the caret, the selection, characters' places and the changes they are told of are all in
// the spoken text; what they edit there keeps every code it does not touch as its characters. The
// box's caret never stands inside a code, so that it steps over a code as over the one block the
// box shows. Called from the box's constructor.
namespace accessiblebox {

void readCodesByName(QPlainTextEdit* box);
void readCodesByName(QLineEdit* box);

} // namespace accessiblebox
