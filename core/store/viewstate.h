// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

#include <optional>

// How the player left the window, kept from one run to the next in a small text file of its own
// beside the settings file, which keeps its fixed layout: one "key=value" line for each thing
// kept, in UTF-8. A file that cannot be read counts as nothing kept, a line that cannot be read
// is passed over, and a file that cannot be written stays as it was: the window's look is not
// worth a message.
namespace viewstate {

struct ViewState {
    bool previewShown = false;
    // Where the window stood on the screen and its size, its frame and title bar left out.
    std::optional<QRect> window;
    // The run preview below the script because the player put it there, not for want of room.
    bool previewBelow = false;
    // The preview's width beside the script and its height below it, in pixels; 0: never set.
    int previewWidth = 0;
    int previewHeight = 0;
    // The names %t, %m and %f stand for in the preview.
    QString target;
    QString me;
    QString fighting;

    friend bool operator==(const ViewState&, const ViewState&) = default;
};

// The file in the folder of the settings file.
QString pathBeside(const QString& settingsPath);

ViewState read(const QString& path);
void write(const QString& path, const ViewState& state);

// Whether the run preview was shown when the player last showed or hid it.
bool previewShown(const QString& path);
void setPreviewShown(const QString& path, bool shown);

} // namespace viewstate
