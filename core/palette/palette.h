// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/twips.h"

#include <span>

// The command palette as data: each group is one frame's controls in the order they take the
// focus, and one builder turns every group into widgets.
namespace palette {

enum class Kind { Button, TextBox, Label };

// What a button appends when clicked.
enum class Action {
    None,        // nothing: the button has no action
    CommandLine, // its text, then a line end
    InlineToken, // its text alone, continuing the current line
    PetCommand,  // "/pet ", the Pet Name box's name and a space when one is typed, its text
    BoxCommand,  // its text and the text of its box exactly as typed, as a command line
    GroupChat,   // a group chat line for the group typed into its box
    Delay,       // a delay line for the seconds typed into its box
};

// What File > New does to a text box: puts its starting text back, or leaves what was typed.
enum class OnNew { Reset, Keep };

// The members stand in the order that packs them without padding; rows are made by name.
struct Control {
    const char* name;
    const char* caption;       // a button's or label's caption, a text box's starting text
    const char* text = "";     // what the button appends, or its verb for a pet command
    const char* does = "";     // a button's one sentence on what its line does in the game
    const char* box = nullptr; // the text box the button reads, in the same frame
    // What screen readers call a text box: its label's caption, or what it sets; else nullptr.
    const char* accessibleName = nullptr;
    // A text box's tooltip, saying what to type into it; else nullptr.
    const char* tip = nullptr;
    TwipsRect rect;
    Kind kind;
    Action action = Action::None;
    OnNew onNew = OnNew::Reset;
    bool enabled = true; // a disabled button stays greyed out for the whole run
};

// A button with what it appends and what that does in the game, side by side.
constexpr Control button(const char* name, const char* caption, TwipsRect rect, Action action,
                         const char* text, const char* does) {
    return {.name = name,
            .caption = caption,
            .text = text,
            .does = does,
            .rect = rect,
            .kind = Kind::Button,
            .action = action};
}

// A button whose command takes the text of the box named box.
constexpr Control readsBox(const char* box, Control control) {
    control.box = box;
    return control;
}

constexpr Control textBox(const char* name, TwipsRect rect, const char* text = "",
                          OnNew onNew = OnNew::Reset) {
    return {.name = name, .caption = text, .rect = rect, .kind = Kind::TextBox, .onNew = onNew};
}

constexpr Control tipped(const char* tip, Control control) {
    control.tip = tip;
    return control;
}

constexpr Control disabled(Control control) {
    control.enabled = false;
    return control;
}

constexpr Control accessibleAs(const char* accessibleName, Control control) {
    control.accessibleName = accessibleName;
    return control;
}

constexpr Control label(const char* name, const char* caption, TwipsRect rect) {
    return {.name = name, .caption = caption, .rect = rect, .kind = Kind::Label};
}

struct Group {
    const char* frame; // objectName of the frame holding the controls; nullptr: the window itself
    std::span<const Control> controls;
};

// One table per command group.
extern const Group kChatCommands;
extern const Group kOrganisationCommands;
extern const Group kSystemCommands;
extern const Group kVoiceCommands;
extern const Group kTargeting;
extern const Group kChatVariables;
extern const Group kOffScreenButtons;
extern const Group kPetCommands;
extern const Group kDelay;
extern const Group kEnter;

// Every group, in the order the builder makes them.
std::span<const Group> groups();

} // namespace palette
