// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/mainwindow.h"
#include "support/controls.h"
#include "support/scripteddialogs.h"
#include "support/tempsettings.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

// The main window as the program starts it, for tests that use it as a player would. Saved
// settings in a temporary folder keep the start-up check silent; dialogs answer from a script.
class MainWindowFixture {
protected:
    // For init(): makes the window and shows it, with the game in gameFolder.
    void startWindow(const QString& gameFolder = QStringLiteral("/games/AO/")) {
        settings = std::make_unique<TempSettings>();
        settings->save(gameFolder);
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<MainWindow>(*dialogs, settings->path());
        window->showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // For cleanup(): closes the window; no question may have gone unanswered.
    void stopWindow() {
        const int unanswered = dialogs->unanswered;
        window.reset();
        dialogs.reset();
        settings.reset();
        QCOMPARE(unanswered, 0);
    }

    template <typename T> T* child(const QString& name) const {
        return childOf<T>(window.get(), name);
    }

    void click(const QString& name) const {
        QTest::mouseClick(child<QWidget>(name), Qt::LeftButton);
    }

    // Clicks an entry of the emote list, as a player would.
    void clickEmote(const QString& entry) {
        auto* list = child<QListWidget>(QStringLiteral("listEmotes"));
        QListWidgetItem* item = list->findItems(entry, Qt::MatchExactly).value(0);
        QVERIFY(item);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }

    // Replaces a text box's text by typing.
    void type(const QString& box, const QString& text) const {
        typeInto(child<QLineEdit>(box), text);
    }

    std::unique_ptr<TempSettings> settings;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<MainWindow> window;
};
