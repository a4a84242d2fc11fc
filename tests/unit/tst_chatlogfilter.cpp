// SPDX-License-Identifier: GPL-3.0-or-later
// The filter over a chat log's index: by group, by sender in any case, by words in any case
// (Windows-1252 letters too) and by time; the lines not in the log's form; a search that narrows
// the one before looking only at the lines it found; and new lines of the log looked at as they
// come.
#include "core/chatlog/logfilter.h"
#include "support/files.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace chatlog;
using namespace Qt::StringLiterals;

// The data tables keep their columns as QVariant, so a LogSearch can be a column and be fetched
// again once its type is known to the meta-type system. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(chatlog::LogSearch)

namespace {

// The key serves as the group's name too, so the header has the form ["key","key","sender",time].
// The sender and text go in as raw bytes, which lets a caller give Windows-1252 letters.
QByteArray logLine(const char* key, const QByteArray& sender, qint64 time, const QByteArray& text) {
    return "[\"" + QByteArray(key) + "\",\"" + key + "\",\"" + sender + "\"," +
           QByteArray::number(time) + "]" + text + "\r\n";
}

// Lines 0 to 7.
const QByteArray kLog =
    logLine("#0000000040000002#", "Bob", 100, "Heal me please") +
    logLine("Clan [Omni], Ltd.", "Ann", 110, "<font color=#FF0000>HEAL</font> inc") +
    logLine("#0000000040000002#", "ann", 120, "buff the pet") +
    logLine("#000000004200001a#", "", 130, "Tetromino looted") + "a raw line to heal\r\n" +
    logLine("#0000000040000002#", "Bob", 140, "\xc9T\xc9 \x93quoted\x94") +
    logLine("Clan [Omni], Ltd.", "Cid", 150, "heal, then buff") +
    logLine("#0000000040000002#", "Bob", 160, "bye");

// An empty list of groups or senders sets no limit, and a time left at nullopt leaves that end
// open. A row of the tables names just the parts it looks for.
LogSearch searchFor(const QString& words, const QStringList& groups = {},
                    const QStringList& senders = {}, std::optional<qint64> from = std::nullopt,
                    std::optional<qint64> to = std::nullopt) {
    LogSearch search;
    search.words = words;
    search.groups = groups;
    search.senders = senders;
    search.from = from;
    search.to = to;
    return search;
}

// Turns the filter's rows into line numbers of the log: row 0 is the first line that passed,
// whatever its number. Tests compare these numbers with the lines of kLog.
QList<qsizetype> linesFound(const LogFilter& filter) {
    QList<qsizetype> lines;
    for (qsizetype row = 0; row < filter.count(); ++row)
        lines << filter.lineAt(row);
    return lines;
}

} // namespace

// QtTest calls init() before each test function and each row of its table, so a test may append to
// the log or write it anew without touching the next one.
class TestChatLogFilter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void finds_data();
    void finds();
    void narrows_data();
    void narrows();
    void narrowingLooksOnlyAtTheLinesFound();
    void looksAtNewLinesAsTheyCome();
    void startsOverWhenTheLogIsReadAgain();

private:
    // Sets the search and waits until every line is looked at.
    void searchAndWait(LogFilter& filter, const LogSearch& search);

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    // Tests build their LogFilter on this index as a local variable, so the filter is gone before
    // init() puts another index here.
    std::unique_ptr<LogIndex> index_;
};

void TestChatLogFilter::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(u"Log.txt"_s);
    writeFile(path_, kLog);
    index_ = std::make_unique<LogIndex>();
    QSignalSpy indexed(index_.get(), &LogIndex::indexed);
    index_->open(path_);
    // wait() counts only a signal that comes after it is called, so this relies on the log being
    // read from the event loop, after open() has returned.
    QVERIFY(indexed.wait());
}

void TestChatLogFilter::searchAndWait(LogFilter& filter, const LogSearch& search) {
    // The spy has to be there before setSearch(), or a search that finishes at once would go
    // unseen. For the same reason the list is polled and wait() is not used: a signal already
    // caught counts.
    QSignalSpy finished(&filter, &LogFilter::finished);
    filter.setSearch(search);
    QTRY_VERIFY(!finished.isEmpty());
    QVERIFY(!filter.searching());
}

void TestChatLogFilter::finds_data() {
    QTest::addColumn<LogSearch>("search");
    QTest::addColumn<QList<qsizetype>>("lines");

    const QString vicinity = u"#0000000040000002#"_s, clan = u"Clan [Omni], Ltd."_s;
    // clang-format off
    QTest::newRow("nothing looked for") << searchFor({}) << QList<qsizetype>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("a word in any case") << searchFor(u"heal"_s) << QList<qsizetype>{0, 1, 4, 6};
    QTest::newRow("words in any order") << searchFor(u"buff  heal"_s) << QList<qsizetype>{6};
    QTest::newRow("part of a word") << searchFor(u"EA"_s) << QList<qsizetype>{0, 1, 4, 6};
    QTest::newRow("not in the header") << searchFor(u"Omni"_s) << QList<qsizetype>{};
    QTest::newRow("markup is text") << searchFor(u"color"_s) << QList<qsizetype>{1};
    QTest::newRow("Windows-1252 letters in any case") << searchFor(u"été “QUOTED”"_s) << QList<qsizetype>{5};
    // Windows-1252 has no ✓, so no line can hold this word, and the four lines with "heal" must
    // not be found on the other word alone.
    QTest::newRow("a character no log holds") << searchFor(u"heal ✓"_s) << QList<qsizetype>{};
    QTest::newRow("a group") << searchFor({}, {clan}) << QList<qsizetype>{1, 6};
    QTest::newRow("two groups and a word") << searchFor(u"heal"_s, {clan, vicinity}) << QList<qsizetype>{0, 1, 6};
    QTest::newRow("a group of no line") << searchFor({}, {u"Team"_s}) << QList<qsizetype>{};
    QTest::newRow("a sender in any case") << searchFor({}, {}, {u"ANN"_s}) << QList<qsizetype>{1, 2};
    QTest::newRow("a sender and a word") << searchFor(u"bye"_s, {}, {u"bob"_s}) << QList<qsizetype>{7};
    QTest::newRow("from a time") << searchFor({}, {}, {}, 140) << QList<qsizetype>{5, 6, 7};
    QTest::newRow("to a time") << searchFor({}, {}, {}, std::nullopt, 110) << QList<qsizetype>{0, 1};
    QTest::newRow("between two times") << searchFor(u"heal"_s, {}, {}, 105, 150) << QList<qsizetype>{1, 6};
    // clang-format on
}

void TestChatLogFilter::finds() {
    QFETCH(LogSearch, search);
    LogFilter filter(*index_);
    searchAndWait(filter, search);
    QTEST(linesFound(filter), "lines");
    QCOMPARE(passes(search, index_->lineBytes(4)),
             filter.count() > 0 && linesFound(filter).contains(4));
}

void TestChatLogFilter::narrows_data() {
    QTest::addColumn<LogSearch>("narrow");
    QTest::addColumn<LogSearch>("wide");
    // True when each line the first search can find is also found by the second, so that looking
    // through the second one's lines is enough.
    QTest::addColumn<bool>("narrows");

    const QString a = u"A"_s, b = u"B"_s;
    // clang-format off
    QTest::newRow("a word typed further") << searchFor(u"heal"_s) << searchFor(u"hea"_s) << true;
    QTest::newRow("another word added") << searchFor(u"hea pet"_s) << searchFor(u"HEA"_s) << true;
    QTest::newRow("a word taken back") << searchFor(u"he"_s) << searchFor(u"hea"_s) << false;
    QTest::newRow("a word changed") << searchFor(u"hex"_s) << searchFor(u"hea"_s) << false;
    QTest::newRow("a group fewer") << searchFor({}, {a}) << searchFor({}, {a, b}) << true;
    QTest::newRow("a group more") << searchFor({}, {a, b}) << searchFor({}, {a}) << false;
    QTest::newRow("groups from all") << searchFor({}, {a}) << searchFor({}) << true;
    // No groups means all groups, so an empty list is the widest one and never narrows a list with
    // groups in it.
    QTest::newRow("all from groups") << searchFor({}) << searchFor({}, {a}) << false;
    // "bob" and "Bob" are the same sender to the filter, so case must not count when the lists are
    // compared.
    QTest::newRow("a sender in another case") << searchFor({}, {}, {u"bob"_s}) << searchFor({}, {}, {u"Bob"_s, a}) << true;
    QTest::newRow("a later start") << searchFor({}, {}, {}, 5) << searchFor({}, {}, {}, 4) << true;
    QTest::newRow("an earlier start") << searchFor({}, {}, {}, 3) << searchFor({}, {}, {}, 4) << false;
    QTest::newRow("an end given") << searchFor({}, {}, {}, std::nullopt, 9) << searchFor({}) << true;
    QTest::newRow("an end taken away") << searchFor({}) << searchFor({}, {}, {}, std::nullopt, 9) << false;
    // clang-format on
}

void TestChatLogFilter::narrows() {
    QFETCH(LogSearch, narrow);
    QFETCH(LogSearch, wide);
    QTEST(narrow.narrows(wide), "narrows");
}

void TestChatLogFilter::narrowingLooksOnlyAtTheLinesFound() {
    LogFilter filter(*index_);
    searchAndWait(filter, searchFor(u"t"_s));
    QCOMPARE(linesFound(filter), (QList<qsizetype>{1, 2, 3, 4, 5, 6}));
    QSignalSpy progress(&filter, &LogFilter::progress);
    searchAndWait(filter, searchFor(u"t heal"_s));
    QCOMPARE(linesFound(filter), (QList<qsizetype>{1, 4, 6}));
    // The second argument of progress is how many lines the search goes through: the 6 found for
    // "t", not the 8 of the log.
    QCOMPARE(progress.constLast().at(1).toLongLong(), 6);

    // Another word looks at every line again.
    searchAndWait(filter, searchFor(u"he"_s));
    QCOMPARE(progress.constLast().at(1).toLongLong(), index_->lineCount());
    QCOMPARE(linesFound(filter), (QList<qsizetype>{0, 1, 2, 4, 6}));
}

void TestChatLogFilter::looksAtNewLinesAsTheyCome() {
    LogFilter filter(*index_);
    searchAndWait(filter, searchFor(u"heal"_s, {}, {u"bob"_s}));
    QCOMPARE(linesFound(filter), QList<qsizetype>{0});
    // Made after the first search has finished, so it records only what the appended lines bring.
    QSignalSpy found(&filter, &LogFilter::linesFound);
    QFile log(path_);
    QVERIFY(log.open(QIODevice::Append));
    log.write(logLine("#0000000040000002#", "Ann", 170, "heal") +
              logLine("#0000000040000002#", "Bob", 180, "heal again"));
    log.close();
    QTRY_COMPARE(linesFound(filter), (QList<qsizetype>{0, 9}));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().at(0).toLongLong(), 1);
    QCOMPARE(found.first().at(1).toLongLong(), 1);

    // With nothing looked for, every new line is found.
    searchAndWait(filter, searchFor({}));
    QVERIFY(log.open(QIODevice::Append));
    log.write("one more\r\n");
    log.close();
    // The 8 lines of kLog, the 2 appended above and this one.
    QTRY_COMPARE(filter.count(), 11);
}

void TestChatLogFilter::startsOverWhenTheLogIsReadAgain() {
    LogFilter filter(*index_);
    searchAndWait(filter, searchFor(u"heal"_s));
    QSignalSpy reset(&filter, &LogFilter::reset);
    writeFile(path_, logLine("Team", "Dee", 1, "heal") + logLine("Team", "Dee", 2, "no"));
    QTRY_COMPARE(reset.size(), 1);
    QTRY_COMPARE(linesFound(filter), QList<qsizetype>{0});
    QCOMPARE(index_->lines(0, 1).first().sender, u"Dee"_s);
}

QTEST_GUILESS_MAIN(TestChatLogFilter)
#include "tst_chatlogfilter.moc"
