// Chat markup without any window: the tags of a line, the text between them and its look, what
// is wrong with them and what hovering them says.
#include "common/chatmarkup.h"

#include <QTest>

using chatmarkup::TagKind;

namespace {

// "start+length kind" for each tag: f and /f for <font> and </font>, a and /a, o for the others;
// "!" after a tag that is not paired; the colour after a <font> that names one.
QString describeTags(const chatmarkup::Markup& markup) {
    QStringList parts;
    for (const chatmarkup::Tag& t : markup.tags) {
        QString kind;
        switch (t.kind) {
        case TagKind::FontOpen:
            kind = QStringLiteral("f");
            break;
        case TagKind::FontClose:
            kind = QStringLiteral("/f");
            break;
        case TagKind::LinkOpen:
            kind = QStringLiteral("a");
            break;
        case TagKind::LinkClose:
            kind = QStringLiteral("/a");
            break;
        case TagKind::Other:
            kind = QStringLiteral("o");
            break;
        }
        QString part = QStringLiteral("%1+%2 %3").arg(t.start).arg(t.length).arg(kind);
        if (!t.paired && t.kind != TagKind::Other)
            part += u'!';
        if (t.kind == TagKind::FontOpen && t.colour)
            part += u' ' + QColor::fromRgb(*t.colour).name();
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// The styled text of a line: "text=#rrggbb" for coloured text, "_text_" for a link's label.
QString describeSpans(QStringView line, const chatmarkup::Markup& markup) {
    QStringList parts;
    for (const chatmarkup::Span& s : markup.spans) {
        QString part = line.sliced(s.start, s.length).toString();
        if (s.link)
            part = u'_' + part + u'_';
        if (s.colour)
            part += u'=' + QColor::fromRgb(*s.colour).name();
        parts << part;
    }
    return parts.join(u'|');
}

} // namespace

class TestChatMarkup : public QObject {
    Q_OBJECT
private slots:
    void tagsOfALine_data();
    void tagsOfALine();
    void tips_data();
    void tips();
};

void TestChatMarkup::tagsOfALine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("spans");
    QTest::addColumn<QString>("problems"); // a keyword of each problem, in order

    // clang-format off
    QTest::newRow("no markup") << "/say hi <name>" << "" << "/say hi <name>" << "";
    QTest::newRow("a colour pair") << "/say <font color=#FF0000>hi</font>!" << "5+20 f #ff0000, 27+7 /f" << "/say |hi=#ff0000|!" << "";
    QTest::newRow("quoted colours, any case") << "<FONT COLOR=\"#00ff00\">a</Font><font color='#0000FF'>b</font>" << "0+22 f #00ff00, 23+7 /f, 30+22 f #0000ff, 53+7 /f" << "a=#00ff00|b=#0000ff" << "";
    QTest::newRow("nested: the innermost colour") << "<font color=#FF0000>a<font color=#00FF00>b</font>c</font>" << "0+20 f #ff0000, 21+20 f #00ff00, 42+7 /f, 50+7 /f" << "a=#ff0000|b=#00ff00|c=#ff0000" << "";
    QTest::newRow("a colour the game does not read keeps the one around") << "<font color=#FF0000>a<font color=red>b</font></font>" << "0+20 f #ff0000, 21+16 f, 38+7 /f, 45+7 /f" << "a=#ff0000|b=#ff0000" << "";
    QTest::newRow("a command link") << "<a href=\"chatcmd:///tell %m join\">Join</a>" << "0+34 a, 38+4 /a" << "_Join_" << "";
    QTest::newRow("a pop-up holding markup and >") << "<a href=\"text://<font color='#FF0000'>a > b</font>\">See</a>" << "0+52 a, 55+4 /a" << "_See_" << "";
    QTest::newRow("a link in colour") << "<font color=#FF0000><a href=x>go</a></font>" << "0+20 f #ff0000, 20+10 a, 32+4 /a, 36+7 /f" << "_go_=#ff0000" << "";
    QTest::newRow("other tags") << "a<br>b<center>c</center><img src=rdb://1234><u>d</u><i>e</i><div align=right>f</div>" << "1+4 o, 6+8 o, 15+9 o, 24+20 o, 44+3 o, 48+4 o, 52+3 o, 56+4 o, 60+17 o, 78+6 o" << "a|b|c|d|e|f" << "";
    QTest::newRow("self-closing break") << "a<br/>b<BR />c" << "1+5 o, 7+6 o" << "a|b|c" << "";
    QTest::newRow("not tags") << "<fonts> <a-b> 3<4 <b>x</b> <a" << "" << "<fonts> <a-b> 3<4 <b>x</b> <a" << "";
    QTest::newRow("a bracket inside a tag") << "<a <name>" << "" << "<a <name>" << "";
    QTest::newRow("left open") << "/say <font color=#FF0000>red" << "5+20 f! #ff0000" << "/say |red=#ff0000" << "<font color=#FF0000> is left open";
    QTest::newRow("a link left open") << "<a href=x>see" << "0+10 a!" << "_see_" << "</a> on the same line";
    QTest::newRow("closing nothing") << "hi</font> x</a>" << "2+7 /f!, 11+4 /a!" << "hi| x" << "</font> closes nothing,</a> closes nothing";
    QTest::newRow("closed before it is opened") << "</font><font color=#FF0000>x" << "0+7 /f!, 7+20 f! #ff0000" << "x=#ff0000" << "closes nothing,is left open";
    QTest::newRow("two left open, two problems") << "<font color=#FF0000>a<font color=#00FF00>b" << "0+20 f! #ff0000, 21+20 f! #00ff00" << "a=#ff0000|b=#00ff00" << "#FF0000> is left open,#00FF00> is left open";
    QTest::newRow("a link inside a link") << "<a href=x>a<a href=y>b</a>" << "0+10 a, 11+10 a!, 22+4 /a" << "_a_|_b_" << "link inside a link";
    QTest::newRow("a quotation mark left open") << "<a href=\"text://x>see</a>" << "0+18 a, 21+4 /a" << "_see_" << "quotation mark open";
    QTest::newRow("a long tag is named short") << "<a href=\"text://" + QString(60, u'x') + "\">" << "0+78 a!" << "" << "<a href=\"text://" + QString(22, u'x') + "…> is left open";
    // clang-format on
}

void TestChatMarkup::tagsOfALine() {
    QFETCH(QString, line);
    QFETCH(QString, tags);
    QFETCH(QString, spans);
    QFETCH(QString, problems);
    const chatmarkup::Markup markup = chatmarkup::read(line);
    QCOMPARE(describeTags(markup), tags);
    QCOMPARE(describeSpans(line, markup), spans);
    const QStringList expected = problems.split(u',', Qt::SkipEmptyParts);
    QCOMPARE(markup.problems.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QVERIFY2(markup.problems[i].text.contains(expected[i]),
                 qPrintable(markup.problems[i].text));
        // Each problem stands where its tag does.
        QVERIFY(std::any_of(markup.tags.cbegin(), markup.tags.cend(), [&](const auto& t) {
            return t.start == markup.problems[i].start && t.length == markup.problems[i].length;
        }));
    }
    // The text and the tags cover the line, each character once.
    qsizetype covered = 0;
    for (const chatmarkup::Tag& t : markup.tags)
        covered += t.length;
    for (const chatmarkup::Span& s : markup.spans)
        covered += s.length;
    QCOMPARE(covered, line.size());
}

void TestChatMarkup::tips_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("tip");

    // clang-format off
    QTest::newRow("a swatch's colour") << "<font color=#FF0000>hi</font>" << 0 << "Colour: Red (#FF0000)";
    QTest::newRow("its end") << "<font color=#FF0000>hi</font>" << 1 << "Ends Red (#FF0000)";
    QTest::newRow("any other colour") << "<font color=#12ab34>hi</font>" << 0 << "Colour: #12AB34";
    QTest::newRow("no colour") << "<font color=red>hi</font>" << 0 << "Names no colour the game reads: the words keep the colour around them";
    QTest::newRow("a closing tag alone") << "hi</font>" << 0 << "Closes nothing";
    QTest::newRow("commands") << "<a href=\"chatcmd:///tell %m join\\n/g Bot hi\">Join</a>" << 0 << "Runs /tell %m join, then /g Bot hi";
    QTest::newRow("quoted commands as run") << "<a href=\"chatcmd:///g &quot;Big Group&quot; hi\">x</a>" << 0 << "Runs /g \"Big Group\" hi";
    QTest::newRow("a pop-up's words") << "<a href=\"text://<font color='#FF0000'>Buffs</font><br>at 5\">x</a>" << 0 << "Opens a pop-up window:\nBuffs\nat 5";
    QTest::newRow("the link's end") << "<a href=\"chatcmd:///afk\">x</a>" << 1 << "Ends the link. Runs /afk";
    QTest::newRow("an item") << "<a href=itemref://1/2/300>x</a>" << 0 << "Shows an item: 1/2/300";
    QTest::newRow("no target") << "<a>x</a>" << 0 << "A link with no target";
    QTest::newRow("a line break") << "a<br>b" << 0 << "A line break";
    QTest::newRow("the end of centred text") << "<center>a</center>" << 1 << "Ends the centred text";
    // clang-format on
}

void TestChatMarkup::tips() {
    QFETCH(QString, line);
    QFETCH(int, tag);
    QFETCH(QString, tip);
    const chatmarkup::Markup markup = chatmarkup::read(line);
    QVERIFY(tag < markup.tags.size());
    QCOMPARE(chatmarkup::tipOf(markup.tags[tag]), tip);
}

QTEST_GUILESS_MAIN(TestChatMarkup)
#include "tst_chatmarkup.moc"
