// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of a chat log's lines: every kind of group key, an empty sender, organisation names
// with brackets, commas and quotes, markup and colour codes kept, Windows-1252 bytes, a NUL, and
// lines that do not have the log's form, which stay whole as raw text.
#include "core/chatlog/logline.h"

#include <QTest>

using namespace chatlog;
using namespace Qt::StringLiterals;

// Lets GroupKind travel through the data tables as a QVariant. The macro has to stand at global
// scope, so the type is written with its namespace.
Q_DECLARE_METATYPE(chatlog::GroupKind)

namespace {

// The bytes of a literal, a NUL inside it too.
template <std::size_t N> QByteArray bytes(const char (&text)[N]) {
    // N counts the closing NUL the compiler adds: "a\0b" has N = 4 and gives 3 bytes. Passing the
    // length keeps what follows an inner NUL, where a constructor without it would stop.
    return QByteArray(text, N - 1);
}

} // namespace

// Qt Test runs the private slots. One ending in _data fills the table for the slot of the same
// name, which then runs once per row. The class stands in a .cpp, so the moc file included at the
// end brings its meta-object.
class TestChatLogLine : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void keepsOtherLinesWhole_data();
    void keepsOtherLinesWhole();
};

// Rows that must parse as ["key","name","sender",time]text. The kind follows from the key and not
// from the name beside it.
void TestChatLogLine::reads_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<GroupKind>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("vicinity") << bytes("[\"#0000000040000002#\",\"Vicinity\",\"Sgtcuddle\",1436181663]test") << GroupKind::Vicinity << u"#0000000040000002#"_s << u"Vicinity"_s << u"Sgtcuddle"_s << qint64(1436181663) << u"test"_s;
    QTest::newRow("tell") << bytes("[\"#0000000040000003#\",\"Tell Messages\",\"Bob\",1436181700]psst") << GroupKind::Tell << u"#0000000040000003#"_s << u"Tell Messages"_s << u"Bob"_s << qint64(1436181700) << u"psst"_s;
    QTest::newRow("system, no sender") << bytes("[\"#0000000040000001#\",\"System\",\"\",1436181701]You joined the team.") << GroupKind::System << u"#0000000040000001#"_s << u"System"_s << QString() << qint64(1436181701) << u"You joined the team."_s;
    // The link's own brackets and quotes come after the header has ended, so they stay in the
    // text.
    QTest::newRow("combat, capital hex, item link") << bytes("[\"#000000004200001A#\",\"Team Loot Messages\",\"\",1775402348]Tetromino looted <a href=\"itemref://244216/244216/300\">[Tetromino]</a>") << GroupKind::Combat << u"#000000004200001A#"_s << u"Team Loot Messages"_s << QString() << qint64(1775402348) << u"Tetromino looted <a href=\"itemref://244216/244216/300\">[Tetromino]</a>"_s;
    // A key in hex form that is none of the kinds above is still Client, not Named.
    QTest::newRow("another client group") << bytes("[\"#0000000040000005#\",\"Shopping\",\"Ann\",5]wts") << GroupKind::Client << u"#0000000040000005#"_s << u"Shopping"_s << u"Ann"_s << qint64(5) << u"wts"_s;
    QTest::newRow("team by name") << bytes("[\"Team\",\"Team\",\"Bob\",1436181700]hi") << GroupKind::Named << u"Team"_s << u"Team"_s << u"Bob"_s << qint64(1436181700) << u"hi"_s;
    QTest::newRow("org name with brackets and commas") << bytes("[\"Clan [Omni], Ltd.\",\"Clan [Omni], Ltd.\",\"Zed\",7]we meet, at [10,20]") << GroupKind::Named << u"Clan [Omni], Ltd."_s << u"Clan [Omni], Ltd."_s << u"Zed"_s << qint64(7) << u"we meet, at [10,20]"_s;
    // The name holds a quote followed by a comma, so a field may only end at the full run of
    // quote, comma, quote.
    QTest::newRow("org name with quotes") << bytes("[\"The \"Best\", Inc\",\"The \"Best\", Inc\",\"Zed\",8]x") << GroupKind::Named << u"The \"Best\", Inc"_s << u"The \"Best\", Inc"_s << u"Zed"_s << qint64(8) << u"x"_s;
    // The G breaks the hex form, so the key is taken as a plain name.
    QTest::newRow("sixteen digits that are no hex") << bytes("[\"#00000000400000G2#\",\"Odd\",\"A\",1]t") << GroupKind::Named << u"#00000000400000G2#"_s << u"Odd"_s << u"A"_s << qint64(1) << u"t"_s;
    // The text holds a second quote, comma, digits and bracket. The header has to end at the first
    // such run, after 9, and not at the last.
    QTest::newRow("text like a header") << bytes("[\"Team\",\"Team\",\"Bob\",9]a \"b\",\"c\",1] d") << GroupKind::Named << u"Team"_s << u"Team"_s << u"Bob"_s << qint64(9) << u"a \"b\",\"c\",1] d"_s;
    QTest::newRow("empty text, CR LF") << bytes("[\"Team\",\"Team\",\"Bob\",9]\r\n") << GroupKind::Named << u"Team"_s << u"Team"_s << u"Bob"_s << qint64(9) << QString();
    QTest::newRow("LF") << bytes("[\"Team\",\"Team\",\"Bob\",9]hi\n") << GroupKind::Named << u"Team"_s << u"Team"_s << u"Bob"_s << qint64(9) << u"hi"_s;
    QTest::newRow("font and br kept") << bytes("[\"Team\",\"Team\",\"Bob\",9]<font color=#FF0000>red</font><br>next") << GroupKind::Named << u"Team"_s << u"Team"_s << u"Bob"_s << qint64(9) << u"<font color=#FF0000>red</font><br>next"_s;
    // The literal is split because a hex escape takes all hex digits after it: \x107 would be one
    // character.
    QTest::newRow("pet name colour code") << bytes("[\"#0000000040000002#\",\"Vicinity\",\"\x10" "7Rex\",9]grr") << GroupKind::Vicinity << u"#0000000040000002#"_s << u"Vicinity"_s << u"\x10" "7Rex"_s << qint64(9) << u"grr"_s;
    // Bytes 0x93, 0x94 and 0x80 are curly quotes and the euro sign in this code page; read as
    // Latin-1 they would be control characters.
    QTest::newRow("Windows-1252") << bytes("[\"Team\",\"Team\",\"Ren\xe9\",9]\x93hi\x94 \x80 5") << GroupKind::Named << u"Team"_s << u"Team"_s << u"René"_s << qint64(9) << u"“hi” € 5"_s;
    QTest::newRow("NUL in the text") << bytes("[\"Team\",\"Team\",\"Bob\",9]a\0b") << GroupKind::Named << u"Team"_s << u"Team"_s << u"Bob"_s << qint64(9) << QString(u"a\0b"_s);
    // clang-format on
}

void TestChatLogLine::reads() {
    QFETCH(QByteArray, line);
    const LogLine read = readLine(line);
    // Checked first, so a line refused as a whole fails here and not on its empty fields.
    QVERIFY(read.matched);
    QTEST(read.kind, "kind");
    QTEST(read.groupKey, "key");
    QTEST(read.groupName, "name");
    QTEST(read.sender, "sender");
    QTEST(read.time, "time");
    QTEST(read.text, "text");
}

void TestChatLogLine::keepsOtherLinesWhole_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("plain text") << bytes("hello there\r\n") << u"hello there"_s;
    QTest::newRow("no closing bracket") << bytes("[\"Team\",\"Team\",\"Bob\",9hi") << u"[\"Team\",\"Team\",\"Bob\",9hi"_s;
    QTest::newRow("no time") << bytes("[\"Team\",\"Team\",\"Bob\",]hi") << u"[\"Team\",\"Team\",\"Bob\",]hi"_s;
    QTest::newRow("a time of letters") << bytes("[\"Team\",\"Team\",\"Bob\",12ab]hi") << u"[\"Team\",\"Team\",\"Bob\",12ab]hi"_s;
    // These 19 digits still fit a qint64, so the row pins a limit on the length and not an
    // overflow.
    QTest::newRow("a time too long") << bytes("[\"Team\",\"Team\",\"Bob\",1234567890123456789]hi") << u"[\"Team\",\"Team\",\"Bob\",1234567890123456789]hi"_s;
    QTest::newRow("three fields") << bytes("[\"Team\",\"Bob\",9]hi") << u"[\"Team\",\"Bob\",9]hi"_s;
    QTest::newRow("cut after the key") << bytes("[\"#0000000040000002#\",") << u"[\"#0000000040000002#\","_s;
    QTest::newRow("no quote") << bytes("[Team,Team,Bob,9]hi") << u"[Team,Team,Bob,9]hi"_s;
    // The second NUL parts the sender's closing quote from the comma, so the header's end is not
    // found. Both NULs stay in the raw text.
    QTest::newRow("NUL in the header") << bytes("[\"Te\0am\",\"Team\",\"Bob\"\0,9]hi") << QString(u"[\"Te\0am\",\"Team\",\"Bob\"\0,9]hi"_s);
    // Windows-1252 leaves the first five bytes undefined. They come out as the code points of the
    // same number, so nothing is lost.
    QTest::newRow("bytes that are no text") << bytes("\x81\x8d\x8f\x90\x9d\xff\x01") << u"\u0081\u008d\u008f\u0090\u009d\u00ff\u0001"_s;
    // clang-format on
}

void TestChatLogLine::keepsOtherLinesWhole() {
    QFETCH(QByteArray, line);
    const LogLine read = readLine(line);
    QVERIFY(!read.matched);
    QTEST(read.text, "text");
    // The raw line goes into text alone; no half-read key or sender may be left from a header that
    // broke off later.
    QVERIFY(read.sender.isEmpty() && read.groupKey.isEmpty());
}

QTEST_GUILESS_MAIN(TestChatLogLine)
#include "tst_chatlogline.moc"
