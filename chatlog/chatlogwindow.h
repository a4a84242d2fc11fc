// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chatlog/logfinder.h"
#include "core/store/gameinstalls.h"

#include <QStringList>
#include <QWidget>

class Dialogs;
class LogView;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;

namespace chatlog {
class LogFilter;
class LogIndex;
} // namespace chatlog

// The chat log viewer: the logs the game writes for its chat windows, found in every install and
// in folders the player picks, newest first; the chosen log's lines as the game's chat shows
// them, filtered by channel, sender, words and time, following the file while the game writes
// it; the selected lines copied as written, or added to the script as /say lines or as they
// stand. With no log it says how to turn logging on in the game. It only reads the game's files.
class ChatLogWindow : public QWidget {
    Q_OBJECT
public:
    ChatLogWindow(Dialogs& dialogs, gameinstalls::Environment environment,
                  QWidget* parent = nullptr);
    ~ChatLogWindow() override;

    // Looks for the logs again, in the installs and the folders picked, and keeps the log shown
    // where it is still found.
    void lookForLogs();
    // Shows this log, whether or not it is among those found.
    void openLog(const QString& path);
    QString openedLog() const;

    const chatlog::FoundLogs& found() const { return found_; }
    LogView* view() const { return view_; }
    const chatlog::LogIndex& index() const { return *index_; }
    const chatlog::LogFilter& filter() const { return *filter_; }

    // The selected lines as a script's command lines: said (/say and the text), or the text as
    // it stands.
    QString selectedAsScript(bool said) const;
    // Copies the selected lines as the log holds them.
    void copySelected();

    // What the window says of the log: its state, and the lines not in the log's form.
    QString stateText() const;

signals:
    // Lines to add at the end of the script.
    void appendAsked(const QString& text);

private:
    // The controls' names, hints and looks; the window's parts; what each does.
    void makeControls();
    void layOut(QPushButton* lookAgain, QPushButton* pick);
    void connectControls(QPushButton* lookAgain, QPushButton* pick);
    void pickFolder();
    void showFound();
    void chooseLog();
    void applySearch();
    void showCounts();
    void fillFilters();
    void logOpened();
    void updateButtons();

    Dialogs& dialogs_;
    gameinstalls::Environment environment_;
    QStringList pickedFolders_;
    chatlog::FoundLogs found_;

    chatlog::LogIndex* index_;
    chatlog::LogFilter* filter_;
    QTreeWidget* logs_;
    QStackedWidget* pages_;
    QLabel* noLog_;
    LogView* view_;
    QComboBox* channel_;
    QComboBox* sender_;
    QLineEdit* words_;
    QCheckBox* fromOn_;
    QDateTimeEdit* from_;
    QCheckBox* toOn_;
    QDateTimeEdit* to_;
    QProgressBar* progress_;
    QLabel* count_;
    QLabel* state_;
    QPushButton* copy_;
    QPushButton* addSaid_;
    QPushButton* addText_;
    // The channel and sender lists are filled again a moment after lines come, not at each.
    QTimer* refill_;
};
