#pragma once

#include "kit/controlmap.h"

struct CommandHost;
class QLineEdit;

namespace pets {

// What the pet tools made: the New Pet Name box, which the window keeps, and every control.
struct PetTools {
    QLineEdit* newPetName;
    ControlMap controls;
};

// Makes the pet tools in the host's frames: in "Pet Commands" the button "Rename", the five
// rename script buttons and the New Pet Name box; in "Colors" the 24 colour swatches with their
// name labels and the check box "Port To Pet Name". Each swatch's context menu holds "Colour for
// Chat" where the host takes it.
PetTools buildPetTools(const CommandHost& host);

// The same in two steps, for a window that shows "Colors" only when asked: the tools of "Pet
// Commands", then the swatches of "Colors" added to them, at any time later. Both steps place
// their controls at the twips rectangles' own size, before any layout scales them.
PetTools buildRenameTools(const CommandHost& host);
void addSwatches(const CommandHost& host, PetTools& tools);

} // namespace pets
