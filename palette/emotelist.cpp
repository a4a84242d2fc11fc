#include "palette/emotelist.h"

#include "common/commandhost.h"
#include "common/controlmap.h"
#include "common/controls.h"
#include "common/insertion.h"
#include "common/names.h"
#include "palette/emotes.h"

#include <QEvent>
#include <QGroupBox>
#include <QListWidget>

namespace palette {

EmoteListClicks::EmoteListClicks(QListWidget* list, std::function<void(const QString&)> append)
    : QObject(list)
    , list_(list)
    , append_(std::move(append)) {
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        pressChangedSelection_ = true;
        appendSelected();
    });
    connect(list, &QListWidget::itemClicked, this, [this] {
        if (!pressChangedSelection_)
            appendSelected();
    });
    list->viewport()->installEventFilter(this);
}

bool EmoteListClicks::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the list handles the press, so the flag tells whether this press selected.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        pressChangedSelection_ = false;
    return QObject::eventFilter(watched, event);
}

QString EmoteListClicks::entryText(const QString& entry) {
    const QString command = emoteCommand(entry);
    return command.isEmpty() ? QString() : insertion::commandLine(command);
}

void EmoteListClicks::choose(int row) {
    QListWidgetItem* item = list_->item(row);
    if (!item)
        return;
    // A change of selection appends; an entry already selected alone is appended here.
    if (list_->selectedItems() == QList<QListWidgetItem*>{item})
        appendSelected();
    else
        list_->setCurrentItem(item);
    list_->scrollToItem(item);
}

void EmoteListClicks::appendSelected() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    const QString text = entryText(selected.first()->text());
    if (!text.isEmpty())
        append_(text);
}

EmoteList buildEmoteList(const CommandHost& host) {
    auto* list = new QListWidget(host.frames.get<QGroupBox>(names::kEmotesFrame));
    controls::place(list, "listEmotes", {120, 240, 1575, 3570});
    for (const Emote& emote : emotes())
        list->addItem(QString::fromLatin1(emote.entry));
    return {list, new EmoteListClicks(list, host.append)};
}

} // namespace palette
