// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/errortrap.h"

#include "core/game/insertion.h"

namespace errortrap {

// Puts a fixed opening sentence and a line end before the description, shows both through the
// dialogs it is given, and returns their answer.
Dialogs::Answer reportError(Dialogs& dialogs, QWidget* parent, const QString& description,
                            Dialogs::Buttons buttons) {
    return dialogs.message(
        parent, QStringLiteral("There has been an Error.") + insertion::kLineEnd + description,
        QStringLiteral("Error"), buttons, Dialogs::Icon::Exclamation);
}

} // namespace errortrap
