// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/controlmap.h"

class CommandHost;
class QLineEdit;

namespace pets {

// What the pet tools made: the New Pet Name box, which the window keeps, and every control.
struct PetTools {
    QLineEdit* newPetName;
    ControlMap controls;
};

// Makes the pet tools in the host's frames, in two steps, for a window that shows "Colors" only
// when asked: in "Pet Commands" the button "Rename", the five rename script buttons and the New
// Pet Name box; then, at any time later, in "Colors" the 24 colour swatches with their name
// labels and the check box "Port To Pet Name", added to them. Each swatch's context menu holds
// "Colour for Chat" where the host takes it. Both steps place their controls at the twips
// rectangles' own size, before any layout scales them.
PetTools buildRenameTools(CommandHost& host);
void addSwatches(CommandHost& host, PetTools& tools);

} // namespace pets
