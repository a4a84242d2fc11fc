#pragma once

#include <QObject>
#include <QString>

#include <functional>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendSelected();

    QListWidget* list_;
    std::function<void(const QString&)> append_;
    bool pressChangedSelection_ = false;
};

} // namespace palette
