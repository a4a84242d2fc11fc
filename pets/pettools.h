#pragma once

class QLineEdit;
class frmScript1;

namespace pets {

// Makes the pet tools of the main window: in the frame "Pet Commands" the button "Rename", the
// five rename script buttons and the New Pet Name box; in the frame "Colors" the 24 colour
// swatches with their name labels and the check box "Port To Pet Name". Returns the New Pet Name
// box, which the window keeps and the handlers read through newPetNameBox().
QLineEdit* buildPetTools(frmScript1& window);

} // namespace pets
