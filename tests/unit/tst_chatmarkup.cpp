// SPDX-License-Identifier: GPL-3.0-or-later
// Chat markup without any window: the tags of a line, the text between them and its look, what
// is wrong with them and what hovering them says; where a colour pair goes for a selection; the
// link tag written for the Insert Link dialog; the colours the script box draws chat colours in.
#include "core/game/chatmarkup.h"
#include "core/game/chatwriting.h"
#include "core/game/colourcodes.h"
#include "kit/contrast.h"

#include <QTest>

using chatmarkup::TagKind;
using chatwriting::Link;
using chatwriting::Range;

namespace {

// "start+length kind" for each tag: f and /f for <font> and </font>, a and /a, o for the others;
// "!" after a tag that is not paired; the colour after a <font> that names one.
QString describeTags(const chatmarkup::Markup& markup) {
    // The result is compared as one string, so a failing row shows the whole tag list at once.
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
        // Other tags get no mark whatever their paired flag says, so a lone <br> prints as plain
        // "o".
        if (!t.paired && t.kind != TagKind::Other)
            part += u'!';
        // The colour is optional: <font color=red> prints only "f". QColor::name() writes small
        // letters, so #FF0000 in a line is #ff0000 in the expected columns.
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
        // Spans hold offsets into the line that was read, so the caller has to pass that same
        // line; with another one sliced() could run past its end.
        QString part = line.sliced(s.start, s.length).toString();
        // The link marks go on before the colour, so a coloured label reads "_go_=#ff0000" and not
        // "_go=#ff0000_".
        if (s.link)
            part = u'_' + part + u'_';
        if (s.colour)
            part += u'=' + QColor::fromRgb(*s.colour).name();
        parts << part;
    }
    return parts.join(u'|');
}

} // namespace

// Each _data slot fills the table for the slot of the same name. The three slots without one build
// their own input and run once.
class TestChatMarkup : public QObject {
    Q_OBJECT
private slots:
    void tagsOfALine_data();
    void tagsOfALine();
    void tips_data();
    void tips();
    void chatTextStart_data();
    void chatTextStart();
    void colourRange_data();
    void colourRange();
    void fontTagOfEverySwatch();
    void linkTag_data();
    void linkTag();
    void writtenLinkReadsBackAsOneLink();
    void popupSizeNote();
    void chatColoursReadOnTheBox_data();
    void chatColoursReadOnTheBox();
};

// Tags and spans are written in the short forms of describeTags and describeSpans. The problems
// column is split at commas, so a keyword cannot hold one itself.
void TestChatMarkup::tagsOfALine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("spans");
    QTest::addColumn<QString>("problems"); // a keyword of each problem, in order

    // clang-format off
    QTest::newRow("no markup") << "/say hi <name>" << "" << "/say hi <name>" << "";
    // "/say " takes offsets 0 to 4, the opening tag 20 characters from 5, "hi" stands at 25 and
    // the closing tag takes 7 from 27. The text falls into three spans, since the look changes
    // twice.
    QTest::newRow("a colour pair") << "/say <font color=#FF0000>hi</font>!" << "5+20 f #ff0000, 27+7 /f" << "/say |hi=#ff0000|!" << "";
    QTest::newRow("quoted colours, any case") << "<FONT COLOR=\"#00ff00\">a</Font><font color='#0000FF'>b</font>" << "0+22 f #00ff00, 23+7 /f, 30+22 f #0000ff, 53+7 /f" << "a=#00ff00|b=#0000ff" << "";
    // Colours nest like a stack: the first closing tag ends the green, and "c" goes back to the
    // red outside it.
    QTest::newRow("nested: the innermost colour") << "<font color=#FF0000>a<font color=#00FF00>b</font>c</font>" << "0+20 f #ff0000, 21+20 f #00ff00, 42+7 /f, 50+7 /f" << "a=#ff0000|b=#00ff00|c=#ff0000" << "";
    // The inner tag names no colour but still counts for pairing. Were it dropped, the first
    // </font> would end the red too early and the second would close nothing.
    QTest::newRow("a colour the game does not read keeps the one around") << "<font color=#FF0000>a<font color=red>b</font></font>" << "0+20 f #ff0000, 21+16 f, 38+7 /f, 45+7 /f" << "a=#ff0000|b=#ff0000" << "";
    QTest::newRow("a command link") << "<a href=\"chatcmd:///tell %m join\">Join</a>" << "0+34 a, 38+4 /a" << "_Join_" << "";
    // A > inside a quoted value does not end the tag, so the tags and the > of the pop-up's text
    // belong to one tag of 52 characters.
    QTest::newRow("a pop-up holding markup and >") << "<a href=\"text://<font color='#FF0000'>a > b</font>\">See</a>" << "0+52 a, 55+4 /a" << "_See_" << "";
    QTest::newRow("a link in colour") << "<font color=#FF0000><a href=x>go</a></font>" << "0+20 f #ff0000, 20+10 a, 32+4 /a, 36+7 /f" << "_go_=#ff0000" << "";
    // These tags change no look, yet each one cuts the text into separate spans. They are not
    // checked for partners, so no problem is expected.
    QTest::newRow("other tags") << "a<br>b<center>c</center><img src=rdb://1234><u>d</u><i>e</i><div align=right>f</div>" << "1+4 o, 6+8 o, 15+9 o, 24+20 o, 44+3 o, 48+4 o, 52+3 o, 56+4 o, 60+17 o, 78+6 o" << "a|b|c|d|e|f" << "";
    QTest::newRow("self-closing break") << "a<br/>b<BR />c" << "1+5 o, 7+6 o" << "a|b|c" << "";
    // A bracket starts a tag only before a known name: <b> is not one. "<a" at the end has no
    // closing bracket, so it stays text too.
    QTest::newRow("not tags") << "<fonts> <a-b> 3<4 <b>x</b> <a" << "" << "<fonts> <a-b> 3<4 <b>x</b> <a" << "";
    QTest::newRow("a bracket inside a tag") << "<a <name>" << "" << "<a <name>" << "";
    // A tag without its partner still colours the rest of the line; the missing end is reported
    // and not repaired.
    QTest::newRow("left open") << "/say <font color=#FF0000>red" << "5+20 f! #ff0000" << "/say |red=#ff0000" << "<font color=#FF0000> is left open";
    QTest::newRow("a link left open") << "<a href=x>see" << "0+10 a!" << "_see_" << "</a> on the same line";
    QTest::newRow("closing nothing") << "hi</font> x</a>" << "2+7 /f!, 11+4 /a!" << "hi| x" << "</font> closes nothing,</a> closes nothing";
    // The counts of opening and closing tags agree here, but a closing tag pairs only with one
    // before it, so both are marked and two problems follow.
    QTest::newRow("closed before it is opened") << "</font><font color=#FF0000>x" << "0+7 /f!, 7+20 f! #ff0000" << "x=#ff0000" << "closes nothing,is left open";
    QTest::newRow("two left open, two problems") << "<font color=#FF0000>a<font color=#00FF00>b" << "0+20 f! #ff0000, 21+20 f! #00ff00" << "a=#ff0000|b=#00ff00" << "#FF0000> is left open,#00FF00> is left open";
    // The closing tag goes with the first link, which is the paired one. The second is marked, and
    // it gets the one problem, while both texts still count as link labels.
    QTest::newRow("a link inside a link") << "<a href=x>a<a href=y>b</a>" << "0+10 a, 11+10 a!, 22+4 /a" << "_a_|_b_" << "link inside a link";
    // With no second quotation mark the tag ends at the first >, after 18 characters. It still
    // pairs with </a>, so the open quote is the only problem.
    QTest::newRow("a quotation mark left open") << "<a href=\"text://x>see</a>" << "0+18 a, 21+4 /a" << "_see_" << "quotation mark open";
    // The tag is 16 + 60 + 2 = 78 characters. The message keeps the first 38 of them, the 16 and
    // 22 of the x's, and then puts an ellipsis and the bracket.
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
    // Splitting an empty column would give one empty keyword without SkipEmptyParts, and a row
    // without problems would then expect one.
    const QStringList expected = problems.split(u',', Qt::SkipEmptyParts);
    // Has to come before the loop: it returns when the counts differ, so problems[i] below cannot
    // run past the end.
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
    // For "/say <font color=#FF0000>hi</font>!" the tags give 20 + 7 and the spans 5 + 2 + 1,
    // together the 35 characters of the line.
    for (const chatmarkup::Tag& t : markup.tags)
        covered += t.length;
    for (const chatmarkup::Span& s : markup.spans)
        covered += s.length;
    QCOMPARE(covered, line.size());
}

// The tag column is an index into the line's tags, counted from 0, so 1 asks for the closing tag
// of a pair.
void TestChatMarkup::tips_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("tip");

    // clang-format off
    QTest::newRow("a swatch's colour") << "<font color=#FF0000>hi</font>" << 0 << "Colour: Red (#FF0000)";
    // A closing tag carries no colour in its own text; the tip takes it from the opening tag it is
    // paired with.
    QTest::newRow("its end") << "<font color=#FF0000>hi</font>" << 1 << "Ends Red (#FF0000)";
    QTest::newRow("any other colour") << "<font color=#12ab34>hi</font>" << 0 << "Colour: #12AB34";
    QTest::newRow("no colour") << "<font color=red>hi</font>" << 0 << "Names no colour the game reads: the words keep the colour around them";
    QTest::newRow("a closing tag alone") << "hi</font>" << 0 << "Closes nothing";
    // The double backslash puts a backslash and an n into the line, not a line break. The next row
    // has a blank after them; both forms have to split the commands.
    QTest::newRow("commands joined by a bare \\n") << "<a href=\"chatcmd:///tell %m join\\n/g Bot hi\">Join</a>" << 0 << "Runs /tell %m join, then /g Bot hi";
    QTest::newRow("commands joined as the game splits them") << "<a href=\"chatcmd:///assist Bob\\n /macro a /assist Bob\">A</a>" << 0 << "Runs /assist Bob, then /macro a /assist Bob";
    QTest::newRow("quoted commands as run") << "<a href=\"chatcmd:///g &quot;Big Group&quot; hi\">x</a>" << 0 << "Runs /g \"Big Group\" hi";
    // The tip shows the pop-up as read: the font tags fall away and <br> becomes a real line
    // break.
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
    // Stops the test on a line with too few tags before the index is used.
    QVERIFY(tag < markup.tags.size());
    QCOMPARE(chatmarkup::tipOf(markup.tags[tag]), tip);
}

// The offset is where the spoken words begin. 0 is a real answer, for a line said aloud, so a line
// without chat needs -1.
void TestChatMarkup::chatTextStart_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("start"); // -1: no chat text

    // clang-format off
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("said aloud") << "hello there" << 0;
    // Only a slash in the first column makes a command. The blank before it turns the whole line
    // into speech, so the start is 0 and not 6.
    QTest::newRow("a blank before the slash: said aloud") << " /say hi" << 0;
    QTest::newRow("say") << "/say hi" << 5;
    // The run of blanks is skipped as a whole: "/s" takes 2 characters and the blanks 3, which
    // gives 5.
    QTest::newRow("blanks after the word") << "/s   hi" << 5;
    QTest::newRow("word in any case") << "/SAY hi" << 5;
    QTest::newRow("me, r, o, t") << "/me waves" << 4;
    QTest::newRow("org chat") << "/o hi" << 3;
    // A tell has a name before its words, so the start is past "/tell ", 6 characters, and "Bob ",
    // 4 more.
    QTest::newRow("tell: after the name") << "/tell Bob hi" << 10;
    QTest::newRow("tell's placeholder") << "/tell <name> \"msg\"" << 13;
    // The quotes hold the group name together; cut at its inner blank, the words would seem to
    // start at "Group".
    QTest::newRow("a quoted group") << "/g \"Big Group\" hi" << 15;
    QTest::newRow("a group placeholder with blanks") << "/g <group name> msg" << 16;
    QTest::newRow("a slash alone") << "/ hi" << 2;
    // Without a blank there is no place for words yet. With one, as in "/say " in the colourRange
    // rows, the start is the line's end.
    QTest::newRow("no blank after the word") << "/say" << -1;
    QTest::newRow("tell with no words") << "/tell Bob" << -1;
    QTest::newRow("another command") << "/delay 1000" << -1;
    QTest::newRow("an emote") << "/bow" << -1;
    QTest::newRow("a pet's chat is a pet command") << "/pet chat hi" << -1;
    QTest::newRow("a comment") << "# buffs" << -1;
    // clang-format on
}

void TestChatMarkup::chatTextStart() {
    QFETCH(QString, line);
    QFETCH(int, start);
    const std::optional<qsizetype> found = chatwriting::chatTextStart(line);
    QCOMPARE(found ? int(*found) : -1, start);
}

// A range runs from start up to but not including end. Equal ends are the caret, which follows
// other rules than a selection in the same place.
void TestChatMarkup::colourRange_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("start"); // -1: nothing to wrap
    QTest::addColumn<int>("end");

    // clang-format off
    QTest::newRow("words selected") << "/say hi there" << 5 << 7 << 5 << 7;
    QTest::newRow("the whole line: the words only") << "/say hi" << 0 << 7 << 5 << 7;
    QTest::newRow("a command's word alone") << "/say hi" << 1 << 4 << -1 << -1;
    // Cut down to the words, this selection is empty at 5. It has to give nothing, and not turn
    // into a caret at 5.
    QTest::newRow("up to the words' start") << "/say hi" << 0 << 5 << -1 << -1;
    QTest::newRow("the caret among the words") << "/say hi" << 6 << 6 << 6 << 6;
    QTest::newRow("the caret at the end") << "/say " << 5 << 5 << 5 << 5;
    // A caret before the words moves to their start, where a selection there gives no range.
    QTest::newRow("the caret on the command's word") << "/say hi" << 2 << 2 << 5 << 5;
    QTest::newRow("the caret on an empty line") << "" << 0 << 0 << 0 << 0;
    QTest::newRow("part of a placeholder: all of it") << "/say \"msg\"" << 7 << 8 << 5 << 10;
    // The caret at 15 is inside "msg" with its quotes, 13 to 18. The placeholder is taken whole,
    // so a pair wraps it and does not split it.
    QTest::newRow("the caret in a placeholder: all of it") << "/tell <name> \"msg\"" << 15 << 15 << 13 << 18;
    QTest::newRow("across a placeholder's end") << "/say <name> hi" << 8 << 14 << 5 << 14;
    // Both ends fall inside tags: 10 in the first, 5 to 25, and 29 in the second, 27 to 34. Each
    // end moves outwards, so no tag is cut.
    QTest::newRow("a cut tag: taken whole") << "/say <font color=#FF0000>hi</font>" << 10 << 29 << 5 << 34;
    // Unlike a placeholder, a tag is not selected around the caret; the caret moves to its end at
    // 25, where the coloured words begin.
    QTest::newRow("the caret in a tag: past it") << "/say <font color=#FF0000>hi</font>" << 10 << 10 << 25 << 25;
    QTest::newRow("a command with no chat") << "/delay 1000" << 7 << 11 << -1 << -1;
    QTest::newRow("an emote, the caret") << "/bow" << 4 << 4 << -1 << -1;
    QTest::newRow("past the line's end") << "/say hi" << 5 << 40 << 5 << 7;
    // clang-format on
}

void TestChatMarkup::colourRange() {
    QFETCH(QString, line);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, start);
    QFETCH(int, end);
    const std::optional<Range> range = chatwriting::colourRange(line, from, to);
    if (start < 0) {
        QVERIFY2(!range, qPrintable(QStringLiteral("%1..%2").arg(range->start).arg(range->end)));
        // The row expects no range, so there is nothing to read the ends from.
        return;
    }
    QVERIFY(range);
    // The extra brackets keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(*range, (Range{start, end}));
}

// Each named colour is written as the swatch shows it, and reads back as that colour.
void TestChatMarkup::fontTagOfEverySwatch() {
    QCOMPARE(chatwriting::fontOpen(qRgb(0xFF, 0, 0)), QStringLiteral("<font color=#FF0000>"));
    // Low values keep their leading zero, 0x0A as 0A and 0x01 as 01, so the tag has six digits.
    QCOMPARE(chatwriting::fontOpen(qRgb(0x0A, 0xBC, 0x01)), QStringLiteral("<font color=#0ABC01>"));
    for (const colourcodes::Colour& swatch : colourcodes::colours()) {
        const QString line = chatwriting::fontOpen(swatch.rgb) + QStringLiteral("x") +
                             chatwriting::kFontClose.toString();
        const chatmarkup::Markup markup = chatmarkup::read(line);
        // The single span is the x; a problem in the tags or an extra span would make spans[0] the
        // wrong thing to compare.
        QCOMPARE(markup.spans.size(), 1);
        QVERIFY(markup.problems.isEmpty());
        // Going through QColor sets the swatch's alpha to 255, so only red, green and blue decide.
        QCOMPARE(*markup.spans[0].colour, QColor::fromRgb(swatch.rgb).rgb());
        // Only the part before the first blank is compared, so a swatch name with a blank in it
        // would fail here.
        QCOMPARE(chatmarkup::colourText(swatch.rgb).section(u' ', 0, 0),
                 colourcodes::colourName(swatch));
    }
}

void TestChatMarkup::linkTag_data() {
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");

    // clang-format off
    QTest::newRow("a command") << false << "Join" << "/tell %m join" << "<a href=\"chatcmd:///tell %m join\">Join</a>";
    // A real line break in the text becomes a backslash, an n and a blank in the tag. The break at
    // the end adds no empty command.
    QTest::newRow("commands joined by \\n and a blank") << false << "Go" << "/tell %m a\n/g Bot b\n" << "<a href=\"chatcmd:///tell %m a\\n /g Bot b\">Go</a>";
    QTest::newRow("blank lines and blanks left out") << false << "Go" << "  /afk  \r\n\r\n /camp" << "<a href=\"chatcmd:///afk\\n /camp\">Go</a>";
    QTest::newRow("a slash where none is") << false << "Bow" << "bow" << "<a href=\"chatcmd:///bow\">Bow</a>";
    // The value stands in double quotes, so a bare one inside would end it early. Single quotes do
    // no harm there, and the next row keeps them.
    QTest::newRow("a command's double quotes") << false << "Hi" << "/g \"Big Group\" hi" << "<a href=\"chatcmd:///g &quot;Big Group&quot; hi\">Hi</a>";
    QTest::newRow("a command's single quotes stay") << false << "Hi" << "/say it's me" << "<a href=\"chatcmd:///say it's me\">Hi</a>";
    QTest::newRow("a pop-up") << true << "Info" << "Buffs at 5" << "<a href=\"text://Buffs at 5\">Info</a>";
    // A CR LF is one break and not two. U+2029 is the mark Qt puts between paragraphs in a text
    // cursor's selected text.
    QTest::newRow("a pop-up's line breaks") << true << "Info" << "a\nb\r\nc\u2029d" << "<a href=\"text://a<br>b<br>c<br>d\">Info</a>";
    QTest::newRow("a pop-up's words' double quotes") << true << "Info" << "say \"hi\"" << "<a href=\"text://say &quot;hi&quot;\">Info</a>";
    QTest::newRow("a pop-up's tags in single quotes") << true << "Info" << "<font color=\"#FF0000\">red</font>" << "<a href=\"text://<font color='#FF0000'>red</font>\">Info</a>";
    // The inner link's value changes from double to single quotes, so the apostrophe in "it's"
    // would now end it and has to become &#39;.
    QTest::newRow("a link in a pop-up") << true << "Menu" << "<a href=\"chatcmd:///say it's \">Say</a>" << "<a href=\"text://<a href='chatcmd:///say it&#39;s '>Say</a>\">Menu</a>";
    QTest::newRow("a double quote in a single-quoted value") << true << "Menu" << "<a href='chatcmd:///g \"A B\" hi'>x</a>" << "<a href=\"text://<a href='chatcmd:///g &quot;A B&quot; hi'>x</a>\">Menu</a>";
    QTest::newRow("a pop-up's single quotes stay") << true << "Info" << "it's 3 > 2" << "<a href=\"text://it's 3 > 2\">Info</a>";
    // Text filled in by chained QString::arg calls would lose its %1 to a later argument; this row
    // catches that.
    QTest::newRow("%m and %1 stay for the script") << true << "Who" << "%m asks %1 100%" << "<a href=\"text://%m asks %1 100%\">Who</a>";
    // The label is escaped so that its brackets cannot open or close a tag. Its double quotes
    // stay, since it stands outside the tag's value.
    QTest::newRow("the label is text only") << false << "<b>R&D</b> \"x\"" << "/afk" << "<a href=\"chatcmd:///afk\">&lt;b&gt;R&amp;D&lt;/b&gt; \"x\"</a>";
    QTest::newRow("a label's tag is text too") << true << "<font color=#FF0000>x</font>" << "y" << "<a href=\"text://y\">&lt;font color=#FF0000&gt;x&lt;/font&gt;</a>";
    // clang-format on
}

void TestChatMarkup::linkTag() {
    QFETCH(bool, popup);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, tag);
    const Link link{popup ? Link::Kind::Popup : Link::Kind::Command, label, text};
    QCOMPARE(chatwriting::linkTag(link), tag);
}

// Whatever the player types, the tag written is one link, closed, with the label as its only
// text, and hovering it names what the player asked for.
void TestChatMarkup::writtenLinkReadsBackAsOneLink() {
    // Holds both kinds of quote, a bracketed word that is no tag, a </a> that could end the link
    // early, and a font tag with a quoted value.
    const QString awkward = QStringLiteral("a \"b\" 'c' <d> </a> <font color=\"#00FF00\">e");
    for (const Link::Kind kind : {Link::Kind::Popup, Link::Kind::Command}) {
        const Link link{kind, awkward, awkward + QStringLiteral("\nnext")};
        const QString line = QStringLiteral("/say ") + chatwriting::linkTag(link);
        const chatmarkup::Markup markup = chatmarkup::read(line);
        // Exactly the link's own two tags: a third would mean that something of the label or the
        // target was read as markup.
        QCOMPARE(markup.tags.size(), 2);
        QCOMPARE(markup.tags[0].kind, TagKind::LinkOpen);
        QCOMPARE(markup.tags[1].kind, TagKind::LinkClose);
        QVERIFY(markup.problems.isEmpty());
        // The first span is "/say " and the second the label, unbroken.
        QCOMPARE(markup.spans.size(), 2);
        const chatmarkup::Span label = markup.spans[1];
        QVERIFY(label.link);
        // The label is written with its brackets escaped; shownText turns them back into what was
        // typed.
        QCOMPARE(chatmarkup::shownText(QStringView(line).sliced(label.start, label.length)),
                 awkward);
        const QString tip = chatmarkup::tipOf(markup.tags[0]);
        // The command text has no slash, so one is put before it, and the line break makes "next"
        // a second command. A pop-up reads its text as markup instead: </a> and the font tag fall
        // away, which leaves two blanks before "e", and <d> stays.
        if (kind == Link::Kind::Command)
            QCOMPARE(tip, QStringLiteral("Runs /") + awkward + QStringLiteral(", then /next"));
        else
            QVERIFY2(tip == (QStringLiteral("Opens a pop-up window:\na \"b\" 'c' <d>  e\nnext")),
                     qPrintable(tip));
    }
}

void TestChatMarkup::popupSizeNote() {
    // A fixed locale, since the note groups its digits: 1,025 would look different under other
    // settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The bytes of the tag around the text with this label.
    const QString around = chatwriting::linkTag({Link::Kind::Popup, QStringLiteral("Info"), {}});
    // The tag around an empty text is 26 bytes with the label "Info", which leaves 1024 - 26 = 998
    // for the text.
    const qsizetype fits = chatwriting::kPopupBytes - around.size();
    Link popup{Link::Kind::Popup, QStringLiteral("Info"), QString(fits, u'x')};
    QCOMPARE(chatwriting::tagBytes(popup), chatwriting::kPopupBytes);
    // The limit itself still fits; the note starts one byte above it.
    QVERIFY(chatwriting::sizeNote(popup, english).isEmpty());
    popup.text += u'x';
    QCOMPARE(chatwriting::sizeNote(popup, english),
             QStringLiteral("The link takes 1,025 bytes: a pop-up over about 1 KB (1,024 bytes) "
                            "reaches only private channels and org chat."));
    // Counted as saved: a line break as <br>, a character outside the code page as one byte.
    popup.text = QString(fits - 5, u'x') + QStringLiteral("\n") + QString::fromUtf16(u"\U0001F600");
    // fits - 5 letters, 4 bytes for <br> and 1 for the emoji make fits again. QString holds the
    // break as one unit and the emoji as two, so counting its units would come out 2 short.
    QCOMPARE(chatwriting::tagBytes(popup), chatwriting::kPopupBytes);
    // Commands are no pop-up.
    const Link commands{Link::Kind::Command, QStringLiteral("Go"), QString(2000, u'x')};
    // The command is far over the limit, so the empty note comes from its kind and not from its
    // size.
    QVERIFY(chatwriting::sizeNote(commands, english).isEmpty());
}

// The grey box is the hard case: it lies between black and white, so colours close to it have to
// move a long way to be readable.
void TestChatMarkup::chatColoursReadOnTheBox_data() {
    QTest::addColumn<QColor>("background");
    QTest::newRow("white box") << QColor(Qt::white);
    QTest::newRow("dark box") << QColor(0x19, 0x19, 0x19);
    QTest::newRow("mid grey box") << QColor(0x80, 0x80, 0x80);
}

// Every swatch's colour, and the tags' dimmed text, read on the box (4.5:1); a colour that reads
// already is drawn as it is, one that does not keeps its hue.
void TestChatMarkup::chatColoursReadOnTheBox() {
    QFETCH(QColor, background);
    // The box's plain text is black or white, whichever stands out more; it is the upper bound for
    // the dimmed text below.
    const QColor text =
        contrast::ratio(Qt::black, background) >= contrast::ratio(Qt::white, background)
            ? QColor(Qt::black)
            : QColor(Qt::white);
    for (const colourcodes::Colour& swatch : colourcodes::colours()) {
        const QColor colour = QColor::fromRgb(swatch.rgb);
        const QColor drawn = contrast::readableText(colour, background);
        const QString what =
            colourcodes::colourName(swatch) + QStringLiteral(" as ") + drawn.name();
        // This holds for each swatch on each box, whether its colour had to be changed or not.
        QVERIFY2(contrast::ratio(drawn, background) >= contrast::kText, qPrintable(what));
        // A colour that already reads must come back untouched. A changed one may drift 8 degrees
        // in hue; greys are left out, since without saturation they have no hue to keep.
        if (contrast::ratio(colour, background) >= contrast::kText)
            QCOMPARE(drawn, colour);
        else if (colour.hsvSaturation() > 0)
            QVERIFY2(qAbs(drawn.hsvHue() - colour.hsvHue()) <= 8, qPrintable(what));
    }
    const QColor dimmed = contrast::dimmedText(text, background);
    // Dimmed text has to lie between two bounds: still readable, but weaker than the plain text,
    // or the tags would not look dimmed.
    QVERIFY(contrast::ratio(dimmed, background) >= contrast::kText);
    QVERIFY(contrast::ratio(dimmed, background) < contrast::ratio(text, background));
}

// Runs with a core application only, so no display is needed; QColor works without a GUI
// application.
QTEST_GUILESS_MAIN(TestChatMarkup)
#include "tst_chatmarkup.moc"
