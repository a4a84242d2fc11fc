#pragma once

class frmScript1;

namespace palette {

// Makes every control of the command palette in its frame of the main window and connects each
// button to what it appends; also makes the emote list append the command of each entry chosen.
void buildPalette(frmScript1& window);

} // namespace palette
