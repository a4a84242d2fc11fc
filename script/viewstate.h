#pragma once

#include <QString>

// What the window shows besides the script, kept from one run to the next in a small file of its
// own beside the settings file, which keeps its fixed layout: one line, "run-preview=shown" or
// "run-preview=hidden". A file that cannot be read counts as hidden, and one that cannot be
// written stays as it was: the window's look is not worth a message.
namespace viewstate {

// The file in the folder of the settings file.
QString pathBeside(const QString& settingsPath);

// Whether the run preview was shown when the player last showed or hid it.
bool previewShown(const QString& path);
void setPreviewShown(const QString& path, bool shown);

} // namespace viewstate
