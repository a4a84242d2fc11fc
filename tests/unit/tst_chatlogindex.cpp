// SPDX-License-Identifier: GPL-3.0-or-later
// The index of a chat log: whole lines counted, a last line without its line end left waiting,
// lines read back by number as their own bytes, the groups and senders counted, and a log larger
// than the pieces it is read in, with a line longer than a piece.
#include "core/chatlog/logindex.h"
#include "support/files.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace chatlog;
using namespace Qt::StringLiterals;

namespace {

// Taking the array by reference keeps its length, so NUL bytes inside the text survive:
// bytes("a\0b") has N = 4 and gives 3 bytes, the closing NUL left off. A QByteArray made from a
// plain pointer would stop after "a".
template <std::size_t N> QByteArray bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// Key and name are given separately here, because a group's key, such as #0000000040000002#, can
// differ from the name shown for it.
QByteArray logLine(const char* key, const char* name, const QByteArray& sender, qint64 time,
                   const QByteArray& text) {
    return "[\"" + QByteArray(key) + "\",\"" + name + "\",\"" + sender + "\"," +
           QByteArray::number(time) + "]" + text + "\r\n";
}

} // namespace

// Each test writes its own log in a fresh folder made by init() and opens it with an index of its
// own, mostly through openLog(). Two tests call open() themselves, to watch more signals or to
// have it fail.
class TestChatLogIndex : public QObject {
    Q_OBJECT
private slots:
    void init();
    void indexes_data();
    void indexes();
    void countsGroupsAndSenders();
    void readsLinesByNumber();
    void readsALogLargerThanItsPieces();
    void saysWhenTheFileCannotBeRead();

private:
    // Opens the log holding content and waits until it is read whole.
    void openLog(LogIndex& index, const QByteArray& content);

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

void TestChatLogIndex::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(u"Log.txt"_s);
}

void TestChatLogIndex::openLog(LogIndex& index, const QByteArray& content) {
    writeFile(path_, content);
    // The file is written and the spy made before open(), so that the first reading finds all the
    // content and its signal is caught. Once the log is read whole, the index goes on following
    // it.
    QSignalSpy indexed(&index, &LogIndex::indexed);
    index.open(path_);
    QVERIFY(indexed.wait());
    QCOMPARE(index.state(), LogIndex::State::Following);
}

void TestChatLogIndex::indexes_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("lines");
    // How many of the lines lack the header's form; they count as lines all the same.
    QTest::addColumn<int>("raw");

    const QByteArray team = bytes("[\"Team\",\"Team\",\"Bob\",9]hi");
    // clang-format off
    QTest::newRow("empty") << QByteArray() << QList<QByteArray>{} << 0;
    QTest::newRow("CR LF") << team + "\r\n" + team + "\r\n" << QList<QByteArray>{team, team} << 0;
    QTest::newRow("LF") << team + "\n" + team + "\n" << QList<QByteArray>{team, team} << 0;
    // The second copy has no line feed yet and is not counted, though its header is complete.
    QTest::newRow("last line waits for its end") << team + "\r\n" + team << QList<QByteArray>{team} << 0;
    QTest::newRow("a CR alone is no line end") << team + "\r" << QList<QByteArray>{} << 0;
    // Two line ends, one CR LF and one LF, make two empty lines. Having no header, both are raw.
    QTest::newRow("empty lines") << bytes("\r\n\n") << QList<QByteArray>{{}, {}} << 2;
    QTest::newRow("raw lines counted") << "broken\r\n" + team + "\r\n[\"x\r\n" << QList<QByteArray>{"broken", team, "[\"x"} << 2;
    // A NUL neither ends a line nor spoils a header: the second line, with a NUL as its sender and
    // another as its text, still has the right form. Only the first line is raw.
    QTest::newRow("a NUL and bytes of no text") << bytes("a\0b\x81\xff\r\n[\"T\",\"T\",\"\0\",1]\0\r\n") << QList<QByteArray>{bytes("a\0b\x81\xff"), bytes("[\"T\",\"T\",\"\0\",1]\0")} << 1;
    // clang-format on
}

void TestChatLogIndex::indexes() {
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, lines);
    LogIndex index;
    openLog(index, content);
    QCOMPARE(index.lineCount(), lines.size());
    // Asks for one line more than there are; the list ends with the log.
    QCOMPARE(index.linesBytes(0, lines.size() + 1), lines);
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(index.lineBytes(i), lines[i]);
    QTEST(int(index.rawLines()), "raw");
    // The size covers the bytes still waiting for a line end too. In the row with a CR alone there
    // are no lines, but the size is that of the whole content.
    QCOMPARE(index.fileSize(), content.size());
}

void TestChatLogIndex::countsGroupsAndSenders() {
    LogIndex index;
    openLog(index, logLine("#0000000040000002#", "Vicinity", "Bob", 1, "a") +
                       logLine("Clan [Omni], Ltd.", "Clan [Omni], Ltd.", "Ann", 2, "b") +
                       logLine("#0000000040000002#", "Vicinity", "Ann", 3, "c") +
                       logLine("#000000004200001a#", "Team Loot Messages", "", 4, "d") +
                       "not a line\r\n" + logLine("#0000000040000002#", "Vicinity", "Bob", 5, "e"));
    const QList<LogGroup> groups = index.groups();
    // The raw line belongs to no group, so the six lines give three groups: 3 + 1 + 1 lines, and 1
    // raw.
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups[0].key, u"#0000000040000002#"_s);
    QCOMPARE(groups[0].kind, GroupKind::Vicinity);
    QCOMPARE(groups[0].lines, 3);
    QCOMPARE(groups[1].name, u"Clan [Omni], Ltd."_s);
    QCOMPARE(groups[1].kind, GroupKind::Named);
    QCOMPARE(groups[2].kind, GroupKind::Combat);
    QCOMPARE(groups[2].lines, 1);
    const QList<LogSender> senders = index.senders();
    QCOMPARE(senders.size(), 2); // the combat line has no sender
    // Senders come in order of name: Bob wrote first and has as many lines, yet Ann stands before
    // him.
    QCOMPARE(senders[0].name, u"Ann"_s);
    QCOMPARE(senders[0].lines, 2);
    QCOMPARE(senders[1].name, u"Bob"_s);
    QCOMPARE(senders[1].lines, 2);
    QCOMPARE(index.rawLines(), 1);
}

void TestChatLogIndex::readsLinesByNumber() {
    LogIndex index;
    openLog(index, logLine("Team", "Team", "Ren\xe9", 7, "<font color=#FF0000>hi</font>") +
                       "raw\r\n" + logLine("Team", "Team", "Bob", 8, "there"));
    const QList<LogLine> middle = index.lines(1, 5);
    QCOMPARE(middle.size(), 2);
    QVERIFY(!middle[0].matched);
    // Without a header, the whole line is its text.
    QCOMPARE(middle[0].text, u"raw"_s);
    QCOMPARE(middle[1].sender, u"Bob"_s);
    QCOMPARE(middle[1].time, 8);
    const LogLine first = index.lines(0, 1).first();
    // The byte E9 is é in Windows-1252, and the text is decoded when a line is read back.
    QCOMPARE(first.sender, u"René"_s);
    QCOMPARE(first.text, u"<font color=#FF0000>hi</font>"_s);
    // A start past the end or below zero gives an empty result, not the nearest lines.
    QVERIFY(index.lines(3, 1).isEmpty());
    QVERIFY(index.lines(-1, 2).isEmpty());
    QVERIFY(index.lineBytes(9).isEmpty());
}

void TestChatLogIndex::readsALogLargerThanItsPieces() {
    // Some 6 MB of lines, with a line of 3 MB among them: longer than a piece read at once.
    QByteArray content;
    // The short lines get the numbers 0 to 39999, the long one 40000 and the rest 40001 to 60000.
    // The checks below count on this.
    const qsizetype before = 40000;
    for (qsizetype i = 0; i < before; ++i)
        content += logLine("Team", "Team", "Bob", i, "line " + QByteArray::number(i));
    // 3 << 20 is 3,145,728 bytes.
    const QByteArray longText(3 << 20, 'x');
    content += logLine("Team", "Team", "Ann", 1, longText);
    const qsizetype after = 20000;
    for (qsizetype i = 0; i < after; ++i)
        content +=
            logLine("#0000000040000002#", "Vicinity", "Cid", i, "after " + QByteArray::number(i));
    writeFile(path_, content);

    LogIndex index;
    QSignalSpy progress(&index, &LogIndex::progress);
    QSignalSpy added(&index, &LogIndex::linesAdded);
    QSignalSpy indexed(&index, &LogIndex::indexed);
    index.open(path_);
    QVERIFY(indexed.wait());
    QCOMPARE(index.lineCount(), before + 1 + after);
    QVERIFY(progress.size() > 1); // told along the way, not only at the end
    // The last progress has to reach the end: bytes read and bytes in all are both the size of the
    // file.
    QCOMPARE(progress.constLast().at(0).toLongLong(), content.size());
    QCOMPARE(progress.constLast().at(1).toLongLong(), content.size());
    qsizetype addedLines = 0;
    for (const QList<QVariant>& each : std::as_const(added)) {
        // The signal gives the first new line and how many there are, so each one must start where
        // the last one stopped. A gap or an overlap between two pieces would show here.
        QCOMPARE(each.at(0).toLongLong(), addedLines); // in order, none twice
        addedLines += each.at(1).toLongLong();
    }
    QCOMPARE(addedLines, index.lineCount());

    QCOMPARE(index.lines(before - 1, 1).first().text, u"line %1"_s.arg(before - 1));
    // The line right after the long one: its start would be wrong if the long line's length had
    // been lost between pieces.
    QCOMPARE(index.lines(before + 1, 1).first().text, u"after 0"_s);
    QCOMPARE(index.lines(index.lineCount() - 1, 1).first().text, u"after %1"_s.arg(after - 1));
    // The long line is read up to the most a line is read of.
    QCOMPARE(index.lineBytes(before).size(), LogIndex::kMaxLineBytes);
    QVERIFY(index.lineBytes(before).startsWith("[\"Team\",\"Team\",\"Ann\",1]xxx"));
    const QList<LogSender> senders = index.senders();
    QCOMPARE(senders.size(), 3);
    QCOMPARE(senders[0].name, u"Ann"_s);
    // By name again, not by count: Ann's single line comes before Bob's 40000. It also shows that
    // the long line's header was read although the line spans several pieces.
    QCOMPARE(senders[0].lines, 1);
    QCOMPARE(senders[2].lines, after);
}

void TestChatLogIndex::saysWhenTheFileCannotBeRead() {
    LogIndex index;
    QVERIFY(QDir(dir_->path()).mkdir(u"Log.txt"_s)); // a folder where the log should be
    index.open(path_);
    // Checked without waiting, as the state is already set when open() returns. A folder in place
    // of the log counts as no log.
    QCOMPARE(index.state(), LogIndex::State::Missing);
    QCOMPARE(index.lineCount(), 0);
#ifndef Q_OS_WIN
    // Root can read a file without any permissions, so the opening would not fail.
    if (::geteuid() != 0) {
        // The folder has to go first, since the file takes the same path.
        QVERIFY(QDir(path_).removeRecursively());
        writeFile(path_, "a\r\n");
        QVERIFY(QFile(path_).setPermissions({}));
        QSignalSpy failed(&index, &LogIndex::failed);
        // The same index is opened again, so it has to get from Missing to Failed: this time there
        // is a file, but it cannot be read.
        index.open(path_);
        QVERIFY(failed.wait());
        QCOMPARE(index.state(), LogIndex::State::Failed);
        QVERIFY(index.problem().startsWith(u"Cannot read the log"_s));
    }
#endif
}

QTEST_GUILESS_MAIN(TestChatLogIndex)
#include "tst_chatlogindex.moc"
