#include "palette/palette.h"

namespace palette {

namespace {

using A = Action;

constexpr Control voiceButton(const char* name, const char* caption, int top, const char* text) {
    return button(name, caption, {120, top, 2055, 255}, A::CommandLine, text);
}

constexpr Control kVoice[] = {
    voiceButton("cmdVHelp", "Help", 240, "/voice help"),
    voiceButton("cmdVHeal", "Heal", 600, "/voice heal"),
    voiceButton("cmdVRun", "Run", 960, "/voice run"),
    voiceButton("cmdVYes", "Yes", 1320, "/voice yes"),
    voiceButton("cmdVNo", "No", 1560, "/voice no"),
    voiceButton("cmdVInc", "Inc", 1920, "/voice inc"),
};

constexpr Control kTargetingControls[] = {
    button("cmdChrName", "Charater Name", {120, 240, 1575, 255}, A::InlineToken, "%m "),
    button("cmdCurSel", "Current Selection", {120, 480, 1575, 255}, A::InlineToken, "%t "),
    button("cmdTarget", "Fighting Target", {120, 720, 1575, 255}, A::InlineToken, "%f "),
    button("cmdTargetSelf", "Target Self", {120, 960, 1575, 255}, A::CommandLine, "/selectself "),
};

// The numbered chat variables: button n stands at 120 + 240 (n - 1) and inserts "%n ".
constexpr Control chatVariable(const char* name, const char* caption, int n, const char* token) {
    return button(name, caption, {120 + 240 * (n - 1), 240, 255, 255}, A::InlineToken, token);
}

constexpr Control kChatVariableControls[] = {
    chatVariable("cmdCh1", "1", 1, "%1 "), chatVariable("cmdCh2", "2", 2, "%2 "),
    chatVariable("cmdCh3", "3", 3, "%3 "), chatVariable("cmdCh4", "4", 4, "%4 "),
    chatVariable("cmdCh5", "5", 5, "%5 "), chatVariable("cmdCh6", "6", 6, "%6 "),
    chatVariable("cmdCh7", "7", 7, "%7 "), chatVariable("cmdCh8", "8", 8, "%8 "),
    chatVariable("cmdCh9", "9", 9, "%9 "),
};

// Beyond the window's right edge: out of sight, reached only with the Tab key.
constexpr Control kLooseButtons[] = {
    button("cmdCharName", "Charater Name", {10080, 3240, 1815, 255}, A::InlineToken, "%m "),
    button("cmdTargetName", "Target's Name", {10080, 3480, 1815, 255}, A::InlineToken, "%t "),
};

} // namespace

const Group kVoiceCommands = {"fVoice", kVoice};
const Group kTargeting = {"Frame5", kTargetingControls};
const Group kChatVariables = {"fChatVar", kChatVariableControls};
const Group kLooseTargetButtons = {nullptr, kLooseButtons};

} // namespace palette
