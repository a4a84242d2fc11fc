#pragma once

#include <QRgb>
#include <QString>

#include <functional>

class ControlMap;
class Dialogs;
class QLineEdit;
class QWidget;

// What the window lends the command palette, the emote list and the pet tools. They append to
// the script and read the Pet Name box through it, and never know the window itself.
struct CommandHost {
    // The client area below the menu bar: the loose controls stand on it, and messages open over
    // its window.
    QWidget* clientArea;
    // The client area's frames, by control name.
    const ControlMap& frames;
    // Adds text at the very end of the script.
    std::function<void(const QString&)> append;
    // The Pet Name box, read at each click of a pet command and of "Rename".
    const QLineEdit* petName;
    Dialogs& dialogs;
    // Wraps the script box's selected chat words in a colour pair: the swatches' context menu
    // offers it. None where no script box takes it.
    std::function<void(QRgb)> colourForChat = {};
};
