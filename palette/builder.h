// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/controlmap.h"

class CommandHost;

namespace palette {

// Makes every control of the command palette in its frame of the host's client area, or on the
// client area itself, and connects each button to what it appends. Returns every control made,
// group by group in the order of groups().
ControlMap buildPalette(CommandHost& host);

// What File > New does to the palette: every text box made from the tables gets its starting text
// back, except those that keep what was typed.
void resetBoxes(const ControlMap& palette);

} // namespace palette
