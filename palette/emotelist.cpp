// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/emotelist.h"

#include "core/game/emotes.h"
#include "core/game/insertion.h"
#include "core/game/names.h"
#include "kit/commandhost.h"
#include "kit/commandtips.h"
#include "kit/controlmap.h"
#include "kit/controls.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>

namespace palette {

// The list becomes this object's parent, which deletes it along with the list.
EmoteListClicks::EmoteListClicks(QListWidget* list)
    : QObject(list)
    , list_(list) {
    // Sent on the release of a press on the same entry, whether that press selected it or not.
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { appendEntry(list_->row(item)); });
    // An event filter sees a key press before the list does, so eventFilter can keep Enter and
    // Space from it.
    list->installEventFilter(this);
}

bool EmoteListClicks::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Space choose the selected entry; every other key keeps the list's own meaning,
    // which for the moving keys and letters is a new selection and nothing more.
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool choosingKey =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    // Enter on the keypad carries KeypadModifier, so that bit is masked out; with Ctrl, Shift or
    // Alt held, the key goes on to the list.
    if (!choosingKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // A held key chooses once.
    if (!key->isAutoRepeat()) {
        // The selection is asked, not the current item: an entry can be current without being
        // selected, and then nothing is appended.
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        if (!selected.isEmpty())
            appendEntry(list_->row(selected.first()));
    }
    // Repeats and presses without a selection are swallowed too, so the list does not act on them
    // itself.
    return true;
}

QString EmoteListClicks::entryText(const QString& entry) {
    const QString command = emotes::commandOf(entry);
    return command.isEmpty() ? QString() : insertion::commandLine(command);
}

void EmoteListClicks::choose(int row) {
    // item() gives null for a row outside the list, which makes such a call do nothing.
    QListWidgetItem* item = list_->item(row);
    if (!item)
        return;
    // Moving the current item does not emit itemClicked, so the append below is the only one.
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
    appendEntry(row);
}

void EmoteListClicks::appendEntry(int row) {
    const QListWidgetItem* item = list_->item(row);
    if (!item)
        return;
    const QString text = entryText(item->text());
    if (!text.isEmpty())
        emit appendAsked(text);
}

EmoteList buildEmoteList(CommandHost& host) {
    auto* list = new QListWidget(host.frames.get<QGroupBox>(names::kEmotesFrame));
    controls::place(list, "listEmotes", {120, 240, 1575, 3570});
    list->setAccessibleName(QStringLiteral("Emotes"));
    list->setAccessibleDescription(
        QStringLiteral("Choosing an emote adds its command: your character plays it."));
    for (const emotes::Emote& emote : emotes::all()) {
        // Passing the list as parent appends the item at its end and gives the list ownership, so
        // rows keep the table's order.
        auto* item = new QListWidgetItem(QString::fromLatin1(emote.entry), list);
        const QString does = QString::fromLatin1(emote.does);
        // The tip takes its command from the same function as a click, so the two agree.
        item->setToolTip(commandtips::tipText(EmoteListClicks::entryText(item->text()), does));
        item->setData(Qt::AccessibleDescriptionRole, does);
    }
    auto* clicks = new EmoteListClicks(list);
    QObject::connect(clicks, &EmoteListClicks::appendAsked, &host, &CommandHost::appendAsked);
    return {list, clicks};
}

} // namespace palette
