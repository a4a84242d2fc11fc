// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/failure.h"
#include "kit/dialogs.h"

#include <utility>

class QWidget;

// The one place through which failures reach the player.
namespace errortrap {

// Shows "There has been an Error." and the description in a box titled "Error", with OK alone or
// the buttons given; returns the button pressed.
Dialogs::Answer reportError(Dialogs& dialogs, QWidget* parent, const QString& description,
                            Dialogs::Buttons buttons = Dialogs::Buttons::Ok);

// The error trap of a file or settings handler: runs the steps and reports a Failure raised by
// any of them; the steps after the failing one do not run. Returns whether all steps ran.
template <typename Steps> bool runTrapped(Dialogs& dialogs, QWidget* parent, Steps&& steps) {
    try {
        std::forward<Steps>(steps)();
        return true;
    } catch (const Failure& failure) {
        reportError(dialogs, parent, failure.description());
        return false;
    }
}

} // namespace errortrap
