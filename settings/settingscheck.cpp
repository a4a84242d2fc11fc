// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settingscheck.h"

#include "core/store/settingsstore.h"
#include "kit/dialogs.h"

namespace settingscheck {

bool runAtStartUp(Dialogs& dialogs, QWidget* parent, SettingsStore& settings) {
    // The test below looks at the record the store holds, so loading has to come first.
    settings.load();
    // Only a configRun of -1 counts as saved; a record with 0 there still leads to the question.
    if (settings.record().saved())
        return false;
    const Dialogs::Answer answer = dialogs.message(
        parent,
        QStringLiteral("Config has not been run. Game path not set.\r\n"
                       "Run Preferences under Tools to set game path.\r\n"
                       "Would you like to run Config now?"),
        QStringLiteral("Info."), Dialogs::Buttons::YesNo, Dialogs::Icon::Information);
    // Yes is only reported: opening the settings window is left to the caller, and the warning
    // below is skipped.
    if (answer == Dialogs::Answer::Yes)
        return true;
    dialogs.message(parent,
                    QStringLiteral("You will need to run Preferences\r\n"
                                   "for all fuction to work correctly."),
                    QStringLiteral("Warning."), Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    // Nothing is stored on this path, so the settings still count as never saved.
    return false;
}

} // namespace settingscheck
