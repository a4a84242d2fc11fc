#include "palette/palette.h"

namespace palette {

namespace {

using A = Action;

constexpr Control kFrameControls[] = {
    button("cmdChrName", "Charater Name", {120, 240, 1575, 255}, A::InlineToken, "%m "),
    button("cmdCurSel", "Current Selection", {120, 480, 1575, 255}, A::InlineToken, "%t "),
    button("cmdTarget", "Fighting Target", {120, 720, 1575, 255}, A::InlineToken, "%f "),
    button("cmdTargetSelf", "Target Self", {120, 960, 1575, 255}, A::CommandLine, "/selectself "),
};

// Beyond the window's right edge: out of sight, reached only with the Tab key.
constexpr Control kLooseButtons[] = {
    button("cmdCharName", "Charater Name", {10080, 3240, 1815, 255}, A::InlineToken, "%m "),
    button("cmdTargetName", "Target's Name", {10080, 3480, 1815, 255}, A::InlineToken, "%t "),
};

} // namespace

const Group kTargeting = {"Frame5", kFrameControls};
const Group kLooseTargetButtons = {nullptr, kLooseButtons};

} // namespace palette
