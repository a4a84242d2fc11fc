/*
 * Builds at compile time a single row of nine inline-token buttons and publishes it, with the
 * frame it belongs in, as one group.
 */
#include "palette/palette.h"

#include "common/names.h"

namespace palette {

namespace {

// The numbered chat variables: button n stands at 120 + 240 (n - 1) and inserts "%n ".
constexpr Control chatVariable(const char* name, const char* caption, int n, const char* token) {
    // Button 9 stands at 120 + 240 * 8 = 2040; a width of 255 on steps of 240 makes neighbours
    // overlap by 15.
    return button(name, caption, {120 + 240 * (n - 1), 240, 255, 255}, Action::InlineToken, token);
}

constexpr Control kControls[] = {
    chatVariable("cmdCh1", "1", 1, "%1 "), chatVariable("cmdCh2", "2", 2, "%2 "),
    chatVariable("cmdCh3", "3", 3, "%3 "), chatVariable("cmdCh4", "4", 4, "%4 "),
    chatVariable("cmdCh5", "5", 5, "%5 "), chatVariable("cmdCh6", "6", 6, "%6 "),
    chatVariable("cmdCh7", "7", 7, "%7 "), chatVariable("cmdCh8", "8", 8, "%8 "),
    chatVariable("cmdCh9", "9", 9, "%9 "),
};

} // namespace

const Group kChatVariables = {names::kChatVariablesFrame, kControls};

} // namespace palette
