// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/twips.h"

#include <QString>
#include <QStringView>

#include <span>

// Renaming pets: the one-off "Rename" command and the rename scripts, which write one rename line
// for every in-game name of a kind of pet.
namespace pets {

// A rename script button and the fixed list of in-game pet names it writes a line for, in order.
struct RenameScript {
    const char* button; // the button's control name
    const char* caption;
    TwipsRect rect; // in the frame "Pet Commands"
    std::span<const char* const> pets;
    const char* does; // what the block does in the game
};

// The five rename script buttons, in the order they stand in the frame, row by row.
std::span<const RenameScript> renameScripts();

// The line "Rename" writes, without its line end. An empty pet name leaves the pet out of the
// command; an empty new name becomes the placeholder "<name>". Both are used exactly as typed.
QString renameCommand(QStringView petName, QStringView newName);

// One line of a rename script, without its line end: the in-game name between double quotation
// marks, then the new name as typed; an empty new name becomes the placeholder "<name>", as in
// "Rename", for the player to fill.
QString renameScriptLine(QStringView inGameName, QStringView newName);

} // namespace pets
