#include "palette/emotelist.h"

#include "editor/insertion.h"
#include "palette/emotes.h"

#include <QEvent>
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

void EmoteListClicks::appendSelected() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    const QString command = emoteCommand(selected.first()->text());
    if (!command.isEmpty())
        append_(insertion::commandLine(command));
}

} // namespace palette
