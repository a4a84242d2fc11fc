// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/names.h"
#include "core/game/twips.h"

#include <array>

// Where the main window's frames stand, in twips, and where "Comm Menu" moves them.
namespace windowlayout {

// The borders, caption and menu bar of a standard desktop window around the client area.
constexpr int kFrameWidth = 120;
constexpr int kFrameHeight = 765;
// Room beside the frames along the client area's right edge, so that their right borders show
// beside the window's edge: nearly the 120 twips the frames along the left edge keep, and just as
// much as leaves "Voice" parked beyond the client area at 9960.
constexpr int kRightMargin = 105;

struct FrameRow {
    const char* name;
    const char* caption;
    TwipsRect rect;
};

// The frames of the client area. The three command panels take turns in the panel place
// (7440, 4200); they start where the "Org Com" layout parks them. The colour frame starts where
// the frames above it end, not a pixel over them.
constexpr FrameRow kFrames[] = {
    {names::kEmotesFrame, "Emotes", {120, 120, 1815, 3975}},
    {names::kChatVariablesFrame, "Chat Variables", {7440, 120, 2415, 615}},
    {names::kPetCommandsFrame, "Pet Commands", {7440, 840, 2415, 3255}},
    {names::kTargetingFrame, "Targeting", {120, 4200, 1815, 1335}},
    {names::kChatCommandsFrame, "Chat Commands", {2040, 4200, 3975, 2295}},
    {names::kCommMenuFrame, "Comm Menu", {6120, 4200, 1215, 2295}},
    {names::kOrgPanel, "Org Comm.", {7440, 4200, 2415, 2295}},
    {names::kSystemPanel, "System Commands", {7440, 7680, 2415, 2295}},
    {names::kVoicePanel, "Voice", {9960, 4080, 2415, 2295}},
    {names::kColoursFrame, "Colors", {120, 6495, 9735, 855}},
};

struct Position {
    int left;
    int top;
};

// Where the chosen command panel stands.
constexpr Position kPanelPlace = {7440, 4200};

// Where each option of "Comm Menu" puts the five frames it moves. A panel that is not chosen is
// parked below or beyond the visible client area, and hidden.
struct PanelLayout {
    Position org, sys, voice, petCom, chatVar;
};

constexpr std::array<PanelLayout, 3> kPanelLayouts = {{
    {{7440, 4200}, {7440, 7680}, {9960, 4080}, {7440, 840}, {7440, 120}}, // "Org Com"
    {{4800, 7680}, {7440, 4200}, {9960, 4080}, {7440, 840}, {7440, 120}}, // "Sys Com"
    {{4800, 7680}, {7440, 7680}, {7440, 4200}, {7440, 840}, {7440, 120}}, // "Voice"
}};

} // namespace windowlayout
