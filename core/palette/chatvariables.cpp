// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/palette.h"

#include "core/game/names.h"

namespace palette {

namespace {

// The numbered chat variables: button n stands at 120 + 240 (n - 1) and inserts "%n ".
constexpr Control chatVariable(const char* name, const char* caption, int n, const char* token,
                               const char* does) {
    // The step of 240 equals the button width, so the nine buttons touch in one row: n = 1 spans
    // 120 to 360, and n = 9 starts at 2040 and ends at 2280.
    return button(name, caption, {120 + 240 * (n - 1), 240, 255, 255}, Action::InlineToken, token,
                  does);
}

// The digit in the caption, n and the token are written separately, and nothing checks that they
// agree, so change all three together. The blank that ends each token keeps the next word typed
// apart from it.
constexpr Control kControls[] = {
    chatVariable("cmdCh1", "1", 1, "%1 ", "Becomes the 1st word typed after the script's name."),
    chatVariable("cmdCh2", "2", 2, "%2 ", "Becomes the 2nd word typed after the script's name."),
    chatVariable("cmdCh3", "3", 3, "%3 ", "Becomes the 3rd word typed after the script's name."),
    chatVariable("cmdCh4", "4", 4, "%4 ", "Becomes the 4th word typed after the script's name."),
    chatVariable("cmdCh5", "5", 5, "%5 ", "Becomes the 5th word typed after the script's name."),
    chatVariable("cmdCh6", "6", 6, "%6 ", "Becomes the 6th word typed after the script's name."),
    chatVariable("cmdCh7", "7", 7, "%7 ", "Becomes the 7th word typed after the script's name."),
    chatVariable("cmdCh8", "8", 8, "%8 ", "Becomes the 8th word typed after the script's name."),
    chatVariable("cmdCh9", "9", 9, "%9 ", "Becomes the 9th word typed after the script's name."),
};

} // namespace

// The span points into kControls, which lives for the whole run.
const Group kChatVariables = {names::kChatVariablesFrame, kControls};

} // namespace palette
