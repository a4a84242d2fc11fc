#pragma once

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// What the main window's menu items do.
struct MenuCommands {
    std::function<void()> newScript, open, save, saveAs, exit;
    std::function<void()> clear, undo, redo, findCommand, nextBlank, previousBlank;
    std::function<void()> insertLink, plainQuotes;
    std::function<void()> runPreview;
    std::function<void()> chatLog, preferences;
    std::function<void()> help, about;
};

// The items the window keeps a hand on after the menus are made.
struct MenuItems {
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* chatLog = nullptr;
    // View > Run Preview: checked while the pane shows.
    QAction* runPreview = nullptr;
    // The File menu's lists of scripts to open, filled when they open.
    QMenu* recentScripts = nullptr;
    QMenu* openFromScripts = nullptr;
    // Edit > Colour for Chat, filled with the colours once the window has its script box.
    QMenu* chatColour = nullptr;
};

// Makes the File, Edit, View, Tools and Help menus of the main window in bar, each item with its
// control name, caption and keys, connected to its command.
MenuItems buildMenus(QMenuBar* bar, const MenuCommands& commands);
