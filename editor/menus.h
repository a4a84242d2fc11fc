// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindow;
class QAction;
class QMenu;
class QMenuBar;

// The items the window keeps a hand on after the menus are made.
struct MenuItems {
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* chatLog = nullptr;
    // File > Copy Run Line and Copy as Macro, which need a script with a file.
    QAction* copyRunLine = nullptr;
    QAction* copyAsMacro = nullptr;
    // View > Run Preview: checked while the pane shows.
    QAction* runPreview = nullptr;
    // View > Scripts: checked while the Scripts panel shows.
    QAction* scripts = nullptr;
    // The File menu's lists of scripts to open, filled when they open.
    QMenu* recentScripts = nullptr;
    QMenu* openFromScripts = nullptr;
    // Edit > Colour for Chat, filled with the colours once the window has its script box.
    QMenu* chatColour = nullptr;
};

// Makes the File, Edit, View, Tools and Help menus of the window in its menu bar, each item with
// its control name, caption and keys, its triggered() signal connected to the window's slot.
MenuItems buildMenus(MainWindow* window);
