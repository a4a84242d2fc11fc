// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/settingsrecord.h"
#include "kit/dialogs.h"

#include <QMainWindow>

class QLineEdit;
class TwipsLayout;
class SettingsStore;

// The settings window: points the program at the game's Anarchy.exe and saves the folders derived
// from it in the settings file. It is as high as drawn and grows sideways, by the player's hand or
// by itself, to show a long path whole; the Script Path box follows the game folder and takes no
// typing.
class SettingsWindow : public QMainWindow {
    Q_OBJECT
public:
    // The client area below the menu bar, in twips.
    static constexpr int kClientWidth = 5835;
    static constexpr int kClientHeight = 1455;

    // Save writes through settings, which tells everyone else.
    SettingsWindow(Dialogs& dialogs, SettingsStore& settings, QWidget* parent = nullptr);

    // Opens the window not modal. When it is closed, Load reads the settings file again and the
    // window opens centred; when it is open already, it is only shown again.
    void open();

    // The settings as the window shows them: what Load read, changed by Browse until Save.
    const SettingsRecord& config() const { return config_; }

signals:
    // Exit and every closing ask for the main window to be shown, which the start-up check may
    // have hidden.
    void showMainWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadSettings();
    void browse();
    // Where Browse's dialog starts and what its side panel lists: every install found.
    Dialogs::OpenPlaces browsePlaces() const;
    void save();
    void exitWindow();
    void unload();
    void showPaths();
    void showSaved(bool saved);
    // Widens the window, as far as the screen allows, until the paths show whole.
    void widenForPaths();
    // Scales the layout until every caption fits, and keeps the window as high as the layout.
    void fitLayout();
    void placeScriptPath();

    Dialogs& dialogs_;
    SettingsStore& settings_;
    SettingsRecord config_;
    QWidget* client_ = nullptr;
    TwipsLayout* layout_ = nullptr;
    QLineEdit* gamePathBox_ = nullptr;
    QWidget* browseButton_ = nullptr;
    QLineEdit* scriptPathBox_ = nullptr;
    // What Load or Browse last put into the Game Path box; anything else there was typed.
    QString shownPath_;
    bool loaded_ = false;
};
