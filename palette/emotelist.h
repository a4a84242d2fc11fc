#pragma once

#include <QObject>
#include <QString>

#include <functional>

struct CommandHost;
class QListWidget;

namespace palette {

// Appends the command of the emote chosen in the list: once for every change of selection, by
// mouse or keyboard, and once more for a click on the entry that is already selected, so that an
// emote can go in twice in a row. One click never appends twice.
class EmoteListClicks : public QObject {
    Q_OBJECT
public:
    // append adds text at the very end of the script.
    EmoteListClicks(QListWidget* list, std::function<void(const QString&)> append);

    // What choosing an entry appends: its emote's command line; empty for an entry of no emote.
    static QString entryText(const QString& entry);
    // Chooses the entry at row as a click on it does.
    void choose(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendSelected();

    QListWidget* list_;
    std::function<void(const QString&)> append_;
    bool pressChangedSelection_ = false;
};

// The emote list as built: the list, in the frame "Emotes", and what appends its entries.
struct EmoteList {
    QListWidget* list;
    EmoteListClicks* clicks;
};

// Makes the emote list in the host's frame "Emotes", with an entry for every emote in the order
// of the game's emote table.
EmoteList buildEmoteList(const CommandHost& host);

} // namespace palette
