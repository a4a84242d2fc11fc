// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHelpEvent;
class QPlainTextEdit;

// The tooltip of a chat markup tag in a text box: the colour a <font> gives or a </font> ends, the
// target of a link, and what is wrong with the tag, if anything.
namespace markuptips {

// Shows the tooltip of the tag under the help event's position, in the box's viewport; returns
// false, showing nothing, when no tag is there.
bool showTip(const QHelpEvent& event, QPlainTextEdit* box);

} // namespace markuptips
