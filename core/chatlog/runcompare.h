// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chatlog/logline.h"

#include <QList>
#include <QString>
#include <QStringView>

// What really happened when a script ran, against its run preview: the lines of the log that the
// player's own character said after a time, matched in order to the preview's rows that speak in
// public, by the text chat shows (markup and entities do not count). For each row it tells
// whether its line came and how far its time lies from the preview's, both counted from the
// first row whose line came.
namespace chatlog {

// A row of a run preview, as the comparison reads it.
struct PreviewLine {
    qint64 at = 0; // when it runs, in milliseconds from the script's start
    bool publicChat = false;
    QString text; // what it puts in chat, as chat shows it
};

enum class Arrival {
    OnTime,    // its line came, within a second of the preview's time
    OutOfTime, // its line came, more than a second early or late
    Missing,   // no line of it came: the script was stopped, or the flood protection ate it
};

struct RowArrival {
    qsizetype row = 0; // the row's place among the rows given
    Arrival arrival = Arrival::Missing;
    qsizetype logLine = -1; // the place of its line among the log lines given; -1: none came
    qint64 expected = 0;    // milliseconds after the first row that came, by the preview
    qint64 seen = 0;        // milliseconds after the first line that came, by the log
    qint64 late() const { return seen - expected; }
};

struct RunComparison {
    QList<RowArrival> rows; // the rows that speak in public, in order
    qsizetype came = 0;     // on time or not
    qsizetype outOfTime = 0;
    qsizetype missing = 0;
};

// The log's times are whole seconds, so a line within this of its time is on time.
inline constexpr qint64 kOnTimeMilliseconds = 1000;

// Text as chat shows it, for comparing: no tags, a <br> as a blank, entities as their characters,
// each run of blanks and line breaks as one blank, none at either end.
QString comparableText(QStringView text);

// Matches the log lines of the sender me (in any case) at or after since (unix seconds) to the
// rows that speak in public.
RunComparison compareRun(const QList<PreviewLine>& rows, const QString& me, qint64 since,
                         const QList<LogLine>& lines);

} // namespace chatlog
