// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Dialogs;
class SettingsStore;
class QWidget;

namespace settingscheck {

// The last step of the main window's start-up: reads the settings file into the store and, when the
// settings were never saved, says so and asks whether to open the settings window now; on No it
// warns that the program needs them. Returns true when the player answered Yes. A file that
// cannot be created or read raises Failure before anything is asked.
bool runAtStartUp(Dialogs& dialogs, QWidget* parent, SettingsStore& settings);

} // namespace settingscheck
