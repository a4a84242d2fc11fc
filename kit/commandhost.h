// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRgb>
#include <QString>

class ControlMap;
class Dialogs;
class QLineEdit;
class QWidget;

// What the window lends the command palette, the emote list and the pet tools. They ask it to
// append to the script and read the Pet Name box through it, and never know the window itself;
// the window connects its signals to what does it.
class CommandHost : public QObject {
    Q_OBJECT
public:
    // chatColours: a script box takes colour pairs, so the swatches offer Colour for Chat.
    CommandHost(QWidget* client, const ControlMap& frameMap, const QLineEdit* petNameBox,
                Dialogs& messages, bool chatColours, QObject* parent = nullptr)
        : QObject(parent)
        , clientArea(client)
        , frames(frameMap)
        , petName(petNameBox)
        , dialogs(messages)
        , takesChatColours(chatColours) {}

    // The client area below the menu bar: the loose controls stand on it, and messages open over
    // its window.
    QWidget* const clientArea;
    // The client area's frames, by control name.
    const ControlMap& frames;
    // The Pet Name box, read at each click of a pet command and of "Rename".
    const QLineEdit* const petName;
    Dialogs& dialogs;
    const bool takesChatColours;

signals:
    // A control asks for text to be added at the very end of the script.
    void appendAsked(const QString& text);
    // A swatch's context menu asks for the script box's selected chat words to be wrapped in a
    // colour pair.
    void colourForChatAsked(QRgb colour);
};
