#pragma once

#include "common/controlmap.h"

struct CommandHost;

namespace palette {

// Makes every control of the command palette in its frame of the host's client area, or on the
// client area itself, and connects each button to what it appends. Returns every control made,
// group by group in the order of groups().
ControlMap buildPalette(const CommandHost& host);

} // namespace palette
