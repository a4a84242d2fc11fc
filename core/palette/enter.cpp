// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/palette.h"

namespace palette {

namespace {

// On the client area below the delay button.
constexpr Control kControls[] = {
    button("cmdEnter", "Enter", {120, 6120, 1815, 255}, Action::CommandLine, "[ENTER]",
           "[ENTER]: said aloud in chat as it stands."),
};

} // namespace

const Group kEnter = {nullptr, kControls};

} // namespace palette
