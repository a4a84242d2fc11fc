// SPDX-License-Identifier: GPL-3.0-or-later
// A run preview laid beside the log: the player's own lines after the time given matched in order
// to the rows that speak in public, by the text chat shows; lines that came on time, out of time,
// and rows whose line never came.
#include "core/chatlog/runcompare.h"

#include <QTest>

using namespace chatlog;
using namespace Qt::StringLiterals;

namespace {

// Checks compareRun and comparableText against small hand-made logs. said builds the log lines,
// kHiThere is a preview with a silent waiting row in the middle, and summary turns a comparison
// into strings that a table row can spell out. One test varies who spoke, when and in what order;
// the other varies how the log marks up one line, and checks that compareRun reaches the same
// verdict as comparing the two texts directly.
LogLine said(const QString& sender, qint64 time, const QString& text) {
    LogLine line;
    line.matched = true;
    line.groupKey = u"#0000000040000002#"_s;
    line.groupName = u"Vicinity"_s;
    line.kind = GroupKind::Vicinity;
    line.sender = sender;
    // Whole seconds, while preview rows count milliseconds: a line at 1002 is 2000 ms after one at
    // 1000.
    line.time = time;
    line.text = text;
    return line;
}

// The preview of "/say hi", "/delay 2000", "/say there".
const QList<PreviewLine> kHiThere{
    {0, true, u"hi"_s}, {0, false, u"waits 2,000 ms"_s}, {2000, true, u"there"_s}};

// Each row given as "row:arrival:log line:late ms", arrival o (on time), x (out of time) or
// m (missing).
QStringList summary(const RunComparison& comparison) {
    QStringList rows;
    for (const RowArrival& row : comparison.rows) {
        // Anything that is neither on time nor out of time is shown as m.
        const char arrival = row.arrival == Arrival::OnTime      ? 'o'
                             : row.arrival == Arrival::OutOfTime ? 'x'
                                                                 : 'm';
        // The first number is the index in the full preview, so "there" is row 2 because the
        // waiting row is 1. A missing row shows log line -1 and 0 ms.
        rows << u"%1:%2:%3:%4"_s.arg(row.row)
                    .arg(QLatin1Char(arrival))
                    .arg(row.logLine)
                    .arg(row.late());
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(QList<chatlog::PreviewLine>)

class TestChatLogCompare : public QObject {
    Q_OBJECT
private slots:
    void compares_data();
    void compares();
    void comparesTheShownText_data();
    void comparesTheShownText();
};

void TestChatLogCompare::compares_data() {
    QTest::addColumn<QList<PreviewLine>>("rows");
    QTest::addColumn<QList<LogLine>>("lines");
    QTest::addColumn<QStringList>("arrivals");
    // Counts rows found in the log whether or not they were on time, so came and missing add up to
    // the speaking rows, and outOfTime is a part of came.
    QTest::addColumn<int>("came");
    QTest::addColumn<int>("outOfTime");
    QTest::addColumn<int>("missing");

    // Has to be the player's name that compares() passes to compareRun.
    const QString me = u"Mia"_s;
    // clang-format off
    QTest::newRow("both on time") << kHiThere << QList<LogLine>{said(me, 1000, u"hi"_s), said(me, 1002, u"there"_s)} << QStringList{u"0:o:0:0"_s, u"2:o:1:0"_s} << 2 << 0 << 0;
    // 3000 ms passed where 2000 were due: 1000 late, still on time. The next row, at 2000 late, is
    // not.
    QTest::newRow("a second late is on time") << kHiThere << QList<LogLine>{said(me, 1000, u"hi"_s), said(me, 1003, u"there"_s)} << QStringList{u"0:o:0:0"_s, u"2:o:1:1000"_s} << 2 << 0 << 0;
    QTest::newRow("two seconds late") << kHiThere << QList<LogLine>{said(me, 1000, u"hi"_s), said(me, 1004, u"there"_s)} << QStringList{u"0:o:0:0"_s, u"2:x:1:2000"_s} << 2 << 1 << 0;
    // Too early is out of time as well, and late goes negative: 0 - 2000 = -2000.
    QTest::newRow("early") << kHiThere << QList<LogLine>{said(me, 1000, u"hi"_s), said(me, 1000, u"there"_s)} << QStringList{u"0:o:0:0"_s, u"2:x:1:-2000"_s} << 2 << 1 << 0;
    QTest::newRow("the last never came") << kHiThere << QList<LogLine>{said(me, 1000, u"hi"_s)} << QStringList{u"0:o:0:0"_s, u"2:m:-1:0"_s} << 1 << 0 << 1;
    // Lateness counts from the first line matched, so "there" is 0 late with nothing before it to
    // measure from.
    QTest::newRow("the first never came") << kHiThere << QList<LogLine>{said(me, 1002, u"there"_s)} << QStringList{u"0:m:-1:0"_s, u"2:o:0:0"_s} << 1 << 0 << 1;
    QTest::newRow("none came") << kHiThere << QList<LogLine>{} << QStringList{u"0:m:-1:0"_s, u"2:m:-1:0"_s} << 0 << 0 << 2;
    QTest::newRow("in the wrong order") << kHiThere << QList<LogLine>{said(me, 1000, u"there"_s), said(me, 1002, u"hi"_s)} << QStringList{u"0:o:1:0"_s, u"2:m:-1:0"_s} << 1 << 0 << 1;
    // Left out are a line before 1000, Bob's and "lol"; "MIA" counts as Mia. Log indexes still
    // count the skipped lines, hence 2 and 4. "hi" came at 1001, a second after the given start,
    // yet is 0 late, as the first match sets the clock.
    QTest::newRow("others and earlier lines left out") << kHiThere << QList<LogLine>{said(me, 900, u"hi"_s), said(u"Bob"_s, 1000, u"hi"_s), said(u"MIA"_s, 1001, u"hi"_s), said(me, 1001, u"lol"_s), said(me, 1003, u"there"_s)} << QStringList{u"0:o:2:0"_s, u"2:o:4:0"_s} << 2 << 0 << 0;
    QTest::newRow("a line said twice") << QList<PreviewLine>{{0, true, u"go"_s}, {1000, true, u"go"_s}} << QList<LogLine>{said(me, 1000, u"go"_s), said(me, 1001, u"go"_s)} << QStringList{u"0:o:0:0"_s, u"1:o:1:0"_s} << 2 << 0 << 0;
    // clang-format on
}

void TestChatLogCompare::compares() {
    QFETCH(QList<PreviewLine>, rows);
    QFETCH(QList<LogLine>, lines);
    const RunComparison comparison = compareRun(rows, u"Mia"_s, 1000, lines);
    QTEST(summary(comparison), "arrivals");
    // The cast gives the int the column was declared with; QTEST needs the types to agree.
    QTEST(int(comparison.came), "came");
    QTEST(int(comparison.outOfTime), "outOfTime");
    QTEST(int(comparison.missing), "missing");
}

void TestChatLogCompare::comparesTheShownText_data() {
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("same");

    // clang-format off
    QTest::newRow("a colour") << u"red alert"_s << u"<font color=#FF0000>red</font> alert"_s << true;
    QTest::newRow("a link") << u"see this"_s << u"see <a href=\"text://hello\">this</a>"_s << true;
    // Entities in the log are decoded, and the preview's plain <c> is kept as text, so both end up
    // alike.
    QTest::newRow("entities") << u"a & b <c>"_s << u"a &amp; b &lt;c&gt;"_s << true;
    QTest::newRow("a line break") << u"one\ntwo"_s << u"one<br>two"_s << true;
    // Runs of blanks shrink to one and those at the ends are dropped.
    QTest::newRow("blanks") << u"  wide   apart "_s << u"wide apart"_s << true;
    // The literal is split because \x takes in every hex digit that follows, and the 7 would
    // become part of the character's number.
    QTest::newRow("a pet name code") << u"\x10" "7Rex"_s << u"\x10" "7Rex"_s << true;
    QTest::newRow("another word") << u"hi there"_s << u"hi their"_s << false;
    // Case matters in the text, though not in the sender's name.
    QTest::newRow("case counts") << u"Hi"_s << u"hi"_s << false;
    // <name> is not stripped as a tag would be, so the preview keeps a word the log line lacks.
    QTest::newRow("text in brackets that is no tag") << u"<name> waves"_s << u"waves"_s << false;
    // clang-format on
}

void TestChatLogCompare::comparesTheShownText() {
    QFETCH(QString, preview);
    QFETCH(QString, log);
    QTEST(comparableText(preview) == comparableText(log), "same");
    // The line comes 5 seconds after the start, which does not matter here: it is the first match,
    // and only came is checked.
    const RunComparison comparison =
        compareRun({{0, true, preview}}, u"Mia"_s, 0, {said(u"Mia"_s, 5, log)});
    QTEST(comparison.came == 1, "same");
}

QTEST_GUILESS_MAIN(TestChatLogCompare)
#include "tst_chatlogcompare.moc"
