// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/menus.h"

#include "editor/mainwindow.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace {

// Builds the menu bar from a table in which a row gives an item's name, caption, slot, keys and,
// where wanted, the field of MenuItems that receives it. The rows are walked in order, and a
// helper turns each into a separator, a submenu or a plain action. The menus and actions belong to
// Qt's menu objects; the returned MenuItems only points at them.
struct MenuItem {
    const char* name;
    const char* caption; // "-" makes a separator
    // The window's slot the item's triggered() signal reaches; a checkable item passes whether
    // it is checked.
    void (MainWindow::*slot)() = nullptr;
    void (MainWindow::*checkedSlot)(bool) = nullptr;
    // A pointer to member: it says which field to fill, while the MenuItems object itself is
    // handed to addItem.
    QAction* MenuItems::*keep = nullptr; // where the window keeps the item, if it does
    // Several shortcuts are separated by semicolons, as in "Ctrl+Shift+Z; Ctrl+Y".
    const char* keys = nullptr;          // its shortcuts, the one the menu shows first
    // The desktop's own keys for the item, used in place of keys where the platform has them.
    QKeySequence::StandardKey standardKeys = QKeySequence::UnknownKey;
    QMenu* MenuItems::*submenu = nullptr; // makes the item a submenu, kept there
};

// The platform's keys win over the written ones. Undo names no standard key, so it takes "Ctrl+Z"
// from its row; an item with neither gets an empty list and so no shortcut.
QList<QKeySequence> shortcutsOf(const MenuItem& item) {
    if (item.standardKeys != QKeySequence::UnknownKey) {
        QList<QKeySequence> standard = QKeySequence::keyBindings(item.standardKeys);
        // Qt returns an empty list where the platform binds nothing to a standard key, as for Quit
        // on Windows; the row's own "Ctrl+Q" then applies.
        if (!standard.isEmpty())
            return standard;
    }
    if (!item.keys)
        return {};
    return QKeySequence::listFromString(QLatin1StringView(item.keys));
}

// Holds a view of its rows, not a copy: they live as long as the table in buildMenus, so a Menu
// must not be copied out to outlast it.
struct Menu {
    const char* name;
    const char* caption;
    std::initializer_list<MenuItem> items;
};

// Adds an item to a menu, with its name, slot and keys, kept where the window keeps it.
void addItem(QMenu* menu, const MenuItem& item, MainWindow* window, MenuItems& kept) {
    const QString caption = QString::fromLatin1(item.caption);
    QAction* action = nullptr;
    if (caption == u"-") {
        action = menu->addSeparator();
    } else if (item.submenu) {
        QMenu* submenu = menu->addMenu(caption);
        submenu->setObjectName(QLatin1StringView(item.name));
        // The submenu is still empty here; whoever receives the MenuItems has to fill it.
        kept.*item.submenu = submenu;
        // A submenu appears in its parent through this action, so the name set below goes to both
        // the submenu and its action.
        action = submenu->menuAction();
    } else {
        action = menu->addAction(caption);
    }
    action->setObjectName(QLatin1StringView(item.name));
    // The slot takes no argument, so the checked state that triggered() carries is dropped.
    if (item.slot)
        QObject::connect(action, &QAction::triggered, window, item.slot);
    if (item.checkedSlot) {
        action->setCheckable(true);
        // setChecked() does not emit triggered(), so the tick can be set from code to match a pane
        // without calling this slot.
        QObject::connect(action, &QAction::triggered, window, item.checkedSlot);
    }
    if (item.keep)
        kept.*item.keep = action;
    action->setShortcuts(shortcutsOf(item));
}

} // namespace

// Rows are filled by position, in the order of MenuItem's fields. A row may stop after the last
// field it needs, since the rest keep their defaults, but one that needs a later field must write
// out those before it, as the submenu rows do with nullptr and UnknownKey.
MenuItems buildMenus(MainWindow* window) {
    using C = MainWindow;
    using I = MenuItems;
    // clang-format off
    const Menu menus[] = {
        {"mnuFile", "&File", {
            {"mnuNew", "&New", &C::newScript, nullptr, nullptr, "Ctrl+N", QKeySequence::New},
            {"mnuNewFromTemplate", "New from &Template...", &C::newFromTemplate},
            {"mnu1", "-"},
            {"mnuOpen", "&Open", &C::openFile, nullptr, nullptr, "Ctrl+O", QKeySequence::Open},
            {"mnuOpenFromScripts", "Open &From Scripts", nullptr, nullptr, nullptr, nullptr, QKeySequence::UnknownKey, &I::openFromScripts},
            {"mnuRecentScripts", "&Recent Scripts", nullptr, nullptr, nullptr, nullptr, QKeySequence::UnknownKey, &I::recentScripts},
            {"mnuSave", "&Save", &C::save, nullptr, nullptr, "Ctrl+S", QKeySequence::Save},
            {"mnuSaveAs", "Save &As", &C::saveAs, nullptr, nullptr, "Ctrl+Shift+S", QKeySequence::SaveAs},
            {"mnuScriptSets", "-"},
            {"mnuExportScripts", "E&xport Scripts...", &C::exportScripts},
            {"mnuImportScripts", "&Import Scripts...", &C::importScripts},
            {"mnu9", "-"},
            {"mnuCopyRunLine", "Copy Run Line", &C::copyRunLine, nullptr, &I::copyRunLine},
            {"mnuCopyMacro", "Copy as Macro", &C::copyAsMacro, nullptr, &I::copyAsMacro},
            {"mn2", "-"},
            {"mnuExit", "&Exit", &C::exitProgram, nullptr, nullptr, "Ctrl+Q", QKeySequence::Quit},
        }},
        {"mnuE1", "&Edit", {
            {"mnuCut", "Cut", &C::cut, nullptr, &I::cut, "Ctrl+X", QKeySequence::Cut},
            {"mnuCopy", "Copy", &C::copy, nullptr, &I::copy, "Ctrl+C", QKeySequence::Copy},
            {"mnuPast", "Past", &C::paste, nullptr, &I::paste, "Ctrl+V", QKeySequence::Paste},
            {"mnu4", "-"},
            {"mnuClear", "Clear", &C::clearScript},
            {"mnu6", "-"},
            {"mnuUndo", "Undo", &C::undo, nullptr, &I::undo, "Ctrl+Z"},
            {"mnuRedo", "Redo", &C::redo, nullptr, &I::redo, "Ctrl+Shift+Z; Ctrl+Y"},
            {"mnu7", "-"},
            {"mnuFindCommand", "Find Command...", &C::findCommand, nullptr, nullptr, "Ctrl+K"},
            {"mnuNextBlank", "Next Blank", &C::selectNextBlank, nullptr, nullptr, "F3"},
            {"mnuPrevBlank", "Previous Blank", &C::selectPreviousBlank, nullptr, nullptr, "Shift+F3"},
            {"mnu8", "-"},
            {"mnuChatColour", "Colour for Chat", nullptr, nullptr, nullptr, nullptr, QKeySequence::UnknownKey, &I::chatColour},
            {"mnuInsertLink", "Insert Link...", &C::insertLink, nullptr, nullptr, "Ctrl+L"},
            {"mnuPlainQuotes", "Plain Quotes and Dashes", &C::makeQuotesPlain},
        }},
        {"mnuView", "&View", {
            {"mnuRunPreview", "Run Preview", nullptr, &C::showRunPreview, &I::runPreview, "F5"},
            {"mnuScripts", "Scripts", nullptr, &C::showScriptsPanel, &I::scripts, "F6"},
        }},
        {"mnuTools", "&Tools", {
            {"mnuChatLog", "View Chat Log", &C::showChatLog, nullptr, &I::chatLog},
            {"mnu5", "-"},
            {"mnuConfig", "Preferences", &C::openSettings, nullptr, nullptr, "Ctrl+,", QKeySequence::Preferences},
        }},
        {"mnuHelp1", "&Help", {
            {"mnuHelp", "Help", &C::showHelp},
            {"mnu3", "-"},
            {"mnuAbout", "About", &C::showAbout},
        }},
    };
    // clang-format on
    MenuItems kept;
    for (const Menu& m : menus) {
        QMenu* menu = window->menuBar()->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(QLatin1StringView(m.name));
        for (const MenuItem& item : m.items)
            addItem(menu, item, window, kept);
    }
    return kept;
}
