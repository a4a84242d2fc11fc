// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chatlog/logfinder.h"
#include "core/chatlog/runcompare.h"
#include "core/store/gameinstalls.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QTimer;

namespace chatlog {
class LogFilter;
class LogIndex;
} // namespace chatlog
namespace runpreview {
class Preview;
}

// "Compare with the log", below a run preview: after the player ran the script in the game, it
// finds in a chat log the lines the player's own character (the preview's %m) said after a time,
// by default from the last run seen (the last line that says what the script's first public
// line says), and matches them to the preview's rows that speak in public: which came, how far
// apart against the preview's timing, and which never came. It follows the log while it is on,
// and reads no log while it is off, when it takes no room.
class LogComparison : public QWidget {
    Q_OBJECT
public:
    LogComparison(const runpreview::Preview& preview, gameinstalls::Environment environment,
                  QWidget* parent = nullptr);
    ~LogComparison() override;

    // The check box that turns the comparison on and off, "Compare with the log": it stands where
    // the window puts it, and the comparison shows below the rows while it is ticked.
    QCheckBox* toggle() const { return toggle_; }

    bool comparing() const;
    void setComparing(bool on);
    // Compares with this log, whether or not it is among those found.
    void compareWith(const QString& logPath);
    // Counts lines from this time on (unix seconds); nothing: from the last run seen.
    void setSince(std::optional<qint64> since);

    // The comparison as it stands; its rows are the preview's row numbers.
    const chatlog::RunComparison& comparison() const { return comparison_; }
    // What the comparison says of a preview row, and whether that is a fault: empty for a row
    // that does not speak in public, while no line of the run came, or while nothing is compared.
    QString arrivalText(qsizetype row) const;
    bool arrivalFault(qsizetype row) const;
    // The summary: "2 of 2 lines came, on time".
    QString summary() const;

    // The preview changed: its rows, or the name %m stands for.
    void previewChanged();

signals:
    // The comparison changed: the rows' arrivals are to be drawn anew.
    void compared();

private:
    void findLogs();
    void openChosen();
    void searchOwnLines();
    void compare();

    const runpreview::Preview& preview_;
    gameinstalls::Environment environment_;
    chatlog::FoundLogs found_;
    chatlog::LogIndex* index_ = nullptr;
    chatlog::LogFilter* filter_ = nullptr;
    QString me_;
    std::optional<qint64> since_;
    chatlog::RunComparison comparison_;
    QHash<qsizetype, qsizetype> arrivalOfRow_;

    QCheckBox* toggle_;
    QComboBox* logs_;
    QCheckBox* sinceOn_;
    QDateTimeEdit* sinceTime_;
    QLabel* summary_;
    // Compares again a moment after lines come, not at each.
    QTimer* again_;
};
