// SPDX-License-Identifier: GPL-3.0-or-later
// The /macro line checked against the game's limits, and the lines the copy commands put on the
// clipboard to run a script or to make a macro of it.
#include "core/script/macros.h"

#include <QTest>

using namespace macros;
using namespace Qt::StringLiterals;

// Runs readMacro on typed lines and compares the name, the command and the problems it finds, then
// builds lines with runLine and macroLine and puts the macro line through readMacro as well. Qt
// Test calls the slot ending in _data first and then the slot of the same name once for each row,
// so the column names and types must agree with the QFETCH and QTEST calls. No state passes from
// one slot to another.
class TestMacros : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void copyLines_data();
    void copyLines();
};

// An empty list of problems stands for a line within the limits. Entry i must be a part of problem
// i, so the order matters too.
void TestMacros::reads_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("problems"); // a word each problem holds

    const QString usage = QString::fromLatin1(kUsage);
    // Both strings are exactly 100 bytes, as each character is one byte: the command is the slash
    // and 99 letters. The rows that go past the limit add one letter to them.
    const QString name100(100, u'n'), command100 = u'/' + QString(99, u'c');
    // clang-format off
    QTest::newRow("a script") << u"/macro hello /hello.txt"_s << u"hello"_s << u"/hello.txt"_s << QStringList{};
    QTest::newRow("any case, blanks between") << u"/MACRO  hi \t/say hi there"_s << u"hi"_s << u"/say hi there"_s << QStringList{};
    QTest::newRow("chained commands") << u"/macro two /say a \\n /say b"_s << u"two"_s << u"/say a \\n /say b"_s << QStringList{};
    QTest::newRow("alone") << u"/macro"_s << QString() << QString() << QStringList{usage};
    QTest::newRow("a name alone") << u"/macro hello"_s << u"hello"_s << QString() << QStringList{usage};
    QTest::newRow("a name and blanks") << u"/macro hello   "_s << u"hello"_s << QString() << QStringList{usage};
    QTest::newRow("100 bytes each") << u"/macro "_s + name100 + u' ' + command100 << name100 << command100 << QStringList{};
    QTest::newRow("a name of 101 bytes") << u"/macro "_s + name100 + u"n /afk"_s << name100 + u'n' << u"/afk"_s << QStringList{u"name is 101 bytes"_s};
    QTest::newRow("a command of 101 bytes") << u"/macro go "_s + command100 + u'c' << u"go"_s << command100 + u'c' << QStringList{u"command is 101 bytes"_s};
    // %1 stands twice in the line but is named once in the single problem expected.
    QTest::newRow("words of the run line") << u"/macro go /go.txt %1 and %9 and %1"_s << u"go"_s << u"/go.txt %1 and %9 and %1"_s << QStringList{u"%1, %9 gets nothing"_s};
    QTest::newRow("a percent sign, %0 and %t") << u"/macro go /s 100%% %0 %t"_s << u"go"_s << u"/s 100%% %0 %t"_s << QStringList{};
    // The two percent signs belong together, so the 1 after them is plain text. Looking just for a
    // percent and a digit would wrongly find %1 here.
    QTest::newRow("a plain percent before a digit") << u"/macro go /s %%1"_s << u"go"_s << u"/s %%1"_s << QStringList{};
    // clang-format on
}

void TestMacros::reads() {
    QFETCH(QString, line);
    QFETCH(QStringList, problems);
    const std::optional<MacroLine> macro = readMacro(line);
    // A failed QVERIFY leaves the slot, so the optional is not read below when it is empty.
    QVERIFY(macro);
    QTEST(macro->name, "name");
    QTEST(macro->command, "command");
    // With equal sizes proved first, the loop can use one index for both lists.
    QCOMPARE(macro->problems.size(), problems.size());
    for (qsizetype i = 0; i < problems.size(); ++i)
        QVERIFY2(macro->problems[i].contains(problems[i]), qPrintable(macro->problems[i]));

    // A line that is no /macro line gives no value at all, which differs from a macro with
    // problems. The word must end after "macro", and the slash must be the first character.
    QVERIFY(!readMacro(u"/macros hello /hello.txt"_s));
    QVERIFY(!readMacro(u" /macro hello /hello.txt"_s));
    QVERIFY(!readMacro(u"macro hello /hello.txt"_s));
}

void TestMacros::copyLines_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("macro");

    // clang-format off
    QTest::newRow("a text file") << u"hello.txt"_s << u"/hello.txt"_s << u"/macro hello /hello.txt"_s;
    QTest::newRow("no extension") << u"dance"_s << u"/dance"_s << u"/macro dance /dance"_s;
    // Just the last extension is dropped for the macro's name, while the command keeps the whole
    // file name.
    QTest::newRow("two dots") << u"my.loop.aa"_s << u"/my.loop.aa"_s << u"/macro my.loop /my.loop.aa"_s;
    QTest::newRow("in a folder") << u"pack/zan/dance.txt"_s << u"/pack\\zan\\dance.txt"_s << u"/macro dance /pack\\zan\\dance.txt"_s;
    QTest::newRow("backslashes") << u"pack\\dance.txt"_s << u"/pack\\dance.txt"_s << u"/macro dance /pack\\dance.txt"_s;
    // clang-format on
}

void TestMacros::copyLines() {
    QFETCH(QString, script);
    QTEST(runLine(script), "run");
    QTEST(macroLine(script), "macro");
    // The line offered for copying must itself pass the reader, and its command must equal the run
    // line.
    const std::optional<MacroLine> macro = readMacro(macroLine(script));
    QVERIFY(macro && macro->problems.isEmpty());
    QCOMPARE(macro->command, runLine(script));
}

QTEST_GUILESS_MAIN(TestMacros)
#include "tst_macros.moc"
