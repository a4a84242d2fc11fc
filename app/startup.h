// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Dialogs;
class MainWindow;

// How the program starts from its command line: orlenza [--help] [--version] [FILE], or
// orlenza --check [--scripts FOLDER] PATH..., which checks scripts without a window.
namespace startup {

struct Start {
    // Set when the program ends at once, without a window: --help, --version, a wrong command
    // line.
    std::optional<int> exitStatus;
    QString output; // for standard output
    QString errors; // for standard error
    // The main window, shown, with FILE opened as File > Open opens a file; null when ending.
    std::unique_ptr<MainWindow> window;
};

// Whether a window system is there to show the window on: on Linux and the like, a display named
// by DISPLAY or WAYLAND_DISPLAY, or a window system chosen with QT_QPA_PLATFORM or -platform.
bool displayExpected(const QStringList& arguments);

// What the program answers before it opens a connection to the display, so that it works where
// there is none: --help, --version and --check, and, when no display is expected, a wrong command
// line (an unknown option, two files). --check finds the called scripts in the Scripts folder of
// the settings at settingsPath when a script lies in it. Nothing when the command line asks for
// the window.
std::optional<Start> answerAtOnce(const QStringList& arguments, bool withDisplay = true,
                                  const QString& settingsPath = {});

// Reads the arguments (the program's name first, Qt's own options already taken out) and either
// says how to end or makes the main window. The start-up settings check comes first; FILE opens
// after it.
Start start(const QStringList& arguments, Dialogs& dialogs, const QString& settingsPath);

} // namespace startup
