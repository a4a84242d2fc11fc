// SPDX-License-Identifier: GPL-3.0-or-later
// Following a chat log while the game writes it: lines appended, a half-written last line that
// waits for its line end, a log that shrinks, one replaced by another file or written anew in
// place, and one deleted and written again. Each row is a log and what happens to it, step by
// step, with the lines the index holds after each step.
#include "core/chatlog/logindex.h"
#include "support/files.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace chatlog;
using namespace Qt::StringLiterals;

namespace {

// A step: what is done to the log, and the lines the index holds afterwards, joined by "|".
struct Step {
    enum Action { Append, Truncate, Rename, Delete } action;
    QByteArray bytes;
    QString lines;
};

QString linesOf(const LogIndex& index) {
    QStringList texts;
    for (const LogLine& line : index.lines(0, index.lineCount()))
        texts << line.text;
    return texts.join(u'|');
}

void carryOut(const Step& step, const QString& path) {
    switch (step.action) {
    case Step::Append: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write(step.bytes), step.bytes.size());
        break;
    }
    case Step::Truncate: // the same file, written anew
        writeFile(path, step.bytes);
        break;
    case Step::Rename: { // another file moved over it, as a program saves a file whole
        const QString other = path + u".new"_s;
        writeFile(other, step.bytes);
        QFile::remove(path);
        QVERIFY(QFile::rename(other, path));
        break;
    }
    case Step::Delete:
        QVERIFY(QFile::remove(path));
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestChatLogFollow : public QObject {
    Q_OBJECT
private slots:
    void follows_data();
    void follows();
    void waitsForALogNotYetWritten();
};

void TestChatLogFollow::follows_data() {
    QTest::addColumn<QByteArray>("initial");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("restarts");
    QTest::addColumn<int>("missing");

    const QByteArray team = "[\"Team\",\"Team\",\"Bob\",9]";
    // clang-format off
    QTest::newRow("append") << QByteArray("a\r\n") << QList<Step>{{Step::Append, "b\r\n", u"a|b"_s}, {Step::Append, team + "c\r\nd\r\n", u"a|b|c|d"_s}} << 0 << 0;
    QTest::newRow("half a line") << QByteArray("a\r\n") << QList<Step>{{Step::Append, "b", u"a"_s}, {Step::Append, "c\r", u"a"_s}, {Step::Append, "\n", u"a|bc"_s}} << 0 << 0;
    QTest::newRow("half a line at the start") << QByteArray("a") << QList<Step>{{Step::Append, "b\r\nc", u"ab"_s}, {Step::Append, "\r\n", u"ab|c"_s}} << 0 << 0;
    QTest::newRow("shrinks") << QByteArray("a\r\nb\r\nc\r\n") << QList<Step>{{Step::Truncate, "x\r\n", u"x"_s}, {Step::Append, "y\r\n", u"x|y"_s}} << 1 << 0;
    QTest::newRow("written anew, longer") << QByteArray("a\r\n") << QList<Step>{{Step::Truncate, "p\r\nq\r\nr\r\n", u"p|q|r"_s}} << 1 << 0;
    QTest::newRow("replaced, longer") << QByteArray("a\r\n") << QList<Step>{{Step::Rename, "a\r\nq\r\n", u"a|q"_s}, {Step::Append, "r\r\n", u"a|q|r"_s}} << 1 << 0;
    QTest::newRow("deleted, then written again") << QByteArray("a\r\nb\r\n") << QList<Step>{{Step::Delete, {}, QString()}, {Step::Truncate, "n\r\n", u"n"_s}} << 2 << 1;
    // clang-format on
}

void TestChatLogFollow::follows() {
    QFETCH(QByteArray, initial);
    QFETCH(QList<Step>, steps);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Log.txt"_s);
    writeFile(path, initial);
    LogIndex index;
    QSignalSpy indexed(&index, &LogIndex::indexed);
    index.open(path);
    QVERIFY(indexed.wait());
    QSignalSpy restarted(&index, &LogIndex::restarted);
    QSignalSpy missing(&index, &LogIndex::fileMissing);
    for (const Step& step : steps) {
        const QString before = linesOf(index);
        carryOut(step, path);
        if (step.action == Step::Delete) {
            QTRY_COMPARE(index.state(), LogIndex::State::Missing);
        } else if (step.lines == before) {
            // Nothing is to change: give the follower a look at the file first.
            QTest::qWait(LogFollower::kPollMilliseconds + 300);
        } else {
            // Until the index has read the file as it now stands, up to its last line end.
            const QByteArray now = fileBytes(path);
            QTRY_COMPARE(index.bytesRead(), now.lastIndexOf('\n') + 1);
        }
        QCOMPARE(linesOf(index), step.lines);
    }
    QTEST(int(restarted.size()), "restarts");
    QTEST(int(missing.size()), "missing");
    QCOMPARE(index.state(), LogIndex::State::Following);
}

void TestChatLogFollow::waitsForALogNotYetWritten() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Log.txt"_s);
    LogIndex index;
    index.open(path);
    QCOMPARE(index.state(), LogIndex::State::Missing);
    writeFile(path, "first\r\n");
    QTRY_COMPARE(linesOf(index), u"first"_s);
    QCOMPARE(index.state(), LogIndex::State::Following);
}

QTEST_GUILESS_MAIN(TestChatLogFollow)
#include "tst_chatlogfollow.moc"
