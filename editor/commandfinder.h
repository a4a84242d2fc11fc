// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/script/commandfilter.h"

#include <QWidget>

class ControlMap;
class QAbstractButton;
class QLineEdit;
class QListWidget;

namespace palette {
struct EmoteList;
class EmoteListClicks;
} // namespace palette

// A command the finder lists: its row, and what choosing it does: a click on its control, the
// choice of an entry of the emote list, or, for a command no control writes, its line appended.
struct FoundCommand {
    commandfilter::Row row;
    QAbstractButton* button = nullptr;
    palette::EmoteListClicks* emotes = nullptr;
    int emoteRow = -1;
};

// The enabled command controls of a map, in its order, each chosen by a click on it.
QList<FoundCommand> commandsOf(const ControlMap& map);
// Every entry of the emote list, each chosen as a click on it.
QList<FoundCommand> commandsOf(const palette::EmoteList& emotes);
// The game's commands that none of the commands listed writes, each chosen as its line appended:
// "/option <name> <value>", under the frame "Game Commands".
QList<FoundCommand> gameCommandsBesides(const QList<FoundCommand>& listed);

// The small window "Find Command": a search box and, under it, the commands that hold every word
// typed. Up and Down move the selection while the box keeps the focus; Enter or a double-click
// chooses the selected command, Escape closes the window and changes nothing.
class CommandFinder : public QWidget {
    Q_OBJECT
public:
    explicit CommandFinder(QWidget* parent);

    // Shows the window with an empty search box and every command given, with its text as it
    // stands now, placed within the given screen rectangle.
    void open(const QRect& over, QList<FoundCommand> commands);

signals:
    // A command no control writes was chosen: its line is to be added at the end of the script.
    void appendAsked(const QString& line);
    // A command was chosen: the window has closed and the command has run.
    void chosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFound();
    void moveSelection(int by);
    void chooseSelected();

    QList<FoundCommand> commands_;
    // The indexes into commands_ of the rows listed, in their order.
    QList<qsizetype> found_;
    QLineEdit* txtFind_;
    QListWidget* listFound_;
};
