// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/gamecommands.h"

namespace gamecommands {

namespace {

// Finds a typed command in the table without regard to case, in one scan where a two-word form
// wins at once and a one-word form is only held back.
bool sameWord(std::string_view table, QStringView typed) {
    return QLatin1StringView(table.data(), qsizetype(table.size()))
               .compare(typed, Qt::CaseInsensitive) == 0;
}

} // namespace

const Command* find(QStringView word, QStringView second) {
    if (word.isEmpty())
        return nullptr;
    const Command* alone = nullptr;
    for (const Command& c : kCommands) {
        const std::size_t blank = c.words.find(' ');
        if (blank == std::string_view::npos) {
            if (!alone && sameWord(c.words, word))
                alone = &c;
        } else if (!second.isEmpty() && sameWord(c.words.substr(0, blank), word) &&
                   sameWord(c.words.substr(blank + 1), second)) {
            return &c;
        }
    }
    // "org" with "create" has returned already; "org" with an unknown second word ends here as
    // plain "org".
    return alone;
}

} // namespace gamecommands
