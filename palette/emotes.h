#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace palette {

struct Emote {
    const char* entry;   // what the emote list shows
    const char* command; // what selecting it appends, as a command line
    const char* does;    // the animation it plays, in plain words
};

// The emotes in the order the list shows them.
std::span<const Emote> emotes();

// The emote whose entry is exactly the given text; null when none is.
const Emote* findEmote(QStringView entry);
// The emote whose command is the word after the slash, in any case; null when none is.
const Emote* emoteOfCommand(QStringView word);
// The command of the entry whose text is exactly the given one; empty when none is.
QString emoteCommand(QStringView entry);

} // namespace palette
