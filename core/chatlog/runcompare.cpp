// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chatlog/runcompare.h"

#include "core/game/chatmarkup.h"

#include <cstdlib>

namespace chatlog {

// Sets what a preview promised against what the log holds. compareRun first gathers the player's
// own lines, then walks the public rows once, looking for each row's text only behind the last
// line matched, so that order counts and no log line serves two rows. Both sides pass through
// comparableText, so that they differ only where the shown words do. The first row found sets the
// zero of both clocks, and lateness is measured from there.
QString comparableText(QStringView text) {
    const chatmarkup::Markup markup = chatmarkup::read(text);
    QString words;
    qsizetype at = 0;
    for (const chatmarkup::Tag& tag : markup.tags) {
        words += text.sliced(at, tag.start - at);
        if (tag.name == u"br")
            words += u' ';
        at = tag.end();
    }
    words += text.sliced(at);
    return chatmarkup::shownText(words).simplified();
}

RunComparison compareRun(const QList<PreviewLine>& rows, const QString& me, qint64 since,
                         const QList<LogLine>& lines) {
    // The player's own lines since the time given, with the text to compare.
    QList<qsizetype> own;
    // Runs parallel to own: ownText[i] is the text of lines[own[i]].
    QStringList ownText;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LogLine& line = lines[i];
        if (line.matched && line.time >= since &&
            line.sender.compare(me, Qt::CaseInsensitive) == 0) {
            own << i;
            ownText << comparableText(line.text);
        }
    }
    RunComparison comparison;
    qsizetype next = 0; // the first own line not matched yet
    bool anyCame = false;
    qint64 firstAt = 0;
    qint64 firstTime = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (!rows[r].publicChat)
            continue;
        RowArrival arrival;
        arrival.row = r;
        const QString text = comparableText(rows[r].text);
        const qsizetype found = ownText.indexOf(text, next);
        if (found < 0) {
            ++comparison.missing;
            comparison.rows << arrival;
            continue;
        }
        // With own texts a, b, a, two rows of a take places 0 and 2. A row that is not found
        // leaves next alone, so the rows after it search the same lines.
        next = found + 1;
        arrival.logLine = own[found];
        const qint64 time = lines[arrival.logLine].time;
        if (!anyCame) {
            anyCame = true;
            firstAt = rows[r].at;
            firstTime = time;
        }
        // Rows at 2000 and 5000 ms with log times 100 and 104 give the second row 3000 expected
        // and 4000 seen: 1000 late, which still counts as on time.
        arrival.expected = rows[r].at - firstAt;
        arrival.seen = (time - firstTime) * 1000;
        const bool onTime = std::abs(arrival.late()) <= kOnTimeMilliseconds;
        arrival.arrival = onTime ? Arrival::OnTime : Arrival::OutOfTime;
        ++comparison.came;
        if (!onTime)
            ++comparison.outOfTime;
        comparison.rows << arrival;
    }
    return comparison;
}

} // namespace chatlog
