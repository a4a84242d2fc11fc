// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <span>

// The game's 70 emotes: each is a command of its own, "/" and its word, that plays an animation of
// the player's character, and "/emote" followed by the word plays it too. The emote list of the
// palette shows them in this table's order.
namespace emotes {

struct Emote {
    const char* entry;   // what the emote list shows
    const char* command; // the command: "/" and the game's word for it
    const char* does;    // the animation it plays, in plain words
};

// Every emote, in the order the list shows them.
std::span<const Emote> all();

// The emote whose entry is exactly the given text; null when none is.
const Emote* ofEntry(QStringView entry);
// The emote whose word, the command without its slash, is the given one in any case; null when
// none is.
const Emote* ofWord(QStringView word);
// The command of the entry whose text is exactly the given one; empty when none is.
QString commandOf(QStringView entry);

} // namespace emotes
