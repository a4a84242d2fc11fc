// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class CommandHost;
class QListWidget;

namespace palette {

// Appends the command of the emote the player chooses in the list: a mouse click on an entry
// chooses it at once, also when it is selected already; from the keyboard, the arrows, Home, End,
// the page keys and typed letters only move the selection, and Enter or Space chooses the selected
// entry. One click never appends twice.
class EmoteListClicks : public QObject {
    Q_OBJECT
public:
    explicit EmoteListClicks(QListWidget* list);

    // What choosing an entry appends: its emote's command line; empty for an entry of no emote.
    static QString entryText(const QString& entry);
    // Chooses the entry at row as a click on it does: selects it and appends its command.
    void choose(int row);

signals:
    // The text an entry chosen adds at the very end of the script.
    void appendAsked(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendEntry(int row);

    QListWidget* list_;
};

// The emote list as built: the list, in the frame "Emotes", and what appends its entries.
struct EmoteList {
    QListWidget* list;
    EmoteListClicks* clicks;
};

// Makes the emote list in the host's frame "Emotes", with an entry for every emote in the order
// of the game's emote table.
EmoteList buildEmoteList(CommandHost& host);

} // namespace palette
