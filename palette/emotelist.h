#pragma once

#include <QObject>

class QListWidget;
class frmScript1;

namespace palette {

// Appends the command of the emote chosen in the list: once for every change of selection, by
// mouse or keyboard, and once more for a click on the entry that is already selected, so that an
// emote can go in twice in a row. One click never appends twice.
class EmoteListClicks : public QObject {
    Q_OBJECT
public:
    EmoteListClicks(frmScript1& window, QListWidget* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendSelected();

    frmScript1& window_;
    QListWidget* list_;
    bool pressChangedSelection_ = false;
};

} // namespace palette
