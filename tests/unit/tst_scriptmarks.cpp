// SPDX-License-Identifier: GPL-3.0-or-later
// The scanner under the script box's display: where a line's colour codes and placeholders stand.
#include "core/game/colourcodes.h"
#include "core/game/scriptmarks.h"
#include "support/chars.h"
#include "support/swatches.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "start+length swatch" for each mark, "?" for a code no swatch inserts.
QString describe(const QList<scriptmarks::ColourMark>& marks) {
    // An empty list joins to an empty string, so a row that expects no marks gives "" in that
    // column.
    QStringList parts;
    for (const scriptmarks::ColourMark& m : marks)
        parts << QStringLiteral("%1+%2 %3")
                     .arg(m.start)
                     .arg(m.length)
                     .arg(m.colour ? QString::fromLatin1(m.colour->swatch) : QStringLiteral("?"));
    return parts.join(QStringLiteral(", "));
}

QString describe(const QList<scriptmarks::Placeholder>& marks) {
    QStringList parts;
    for (const scriptmarks::Placeholder& m : marks)
        parts << QStringLiteral("%1+%2").arg(m.start).arg(m.length);
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Each _data slot fills the table for the slot named like it, which Qt Test then runs once for
// each row. The slots share no state.
class TestScriptMarks : public QObject {
    Q_OBJECT
private slots:
    void marksOfALine_data();
    void marksOfALine();
    void everySwatchCodeIsFoundAsItsSwatch();
    void colourNames();
    void unshowableCharacters_data();
    void unshowableCharacters();
};

// A number in square brackets stands for one character with that code, which withCodes() puts in.
// Positions count characters after that step: "a[16][23]b" is then four characters long and its
// code stands at 1+2.
void TestScriptMarks::marksOfALine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("placeholders");

    // clang-format off
    QTest::newRow("two-character code") << "a[16][23]b" << "1+2 lRed" << "";
    QTest::newRow("16 alone") << "a[16]b" << "1+1 lPink" << "";
    QTest::newRow("17 alone") << "[17]x" << "0+1 lPurple" << "";
    QTest::newRow("17 takes no second character") << "[17][23]" << "0+1 lPurple" << "";
    QTest::newRow("16 at the line's end") << "ab[16]" << "2+1 lPink" << "";
    // Space, code 32, is not taken as a second character, while tab, code 9, is taken in a row
    // below.
    QTest::newRow("16 before a space stands alone") << "[16] x" << "0+1 lPink" << "";
    QTest::newRow("16 before 17 is one code") << "[16][17]" << "0+2 lTan" << "";
    // The scan goes from the left and no character belongs to two codes: the first two make the
    // pair at 0, and the third is left over at 2.
    QTest::newRow("16 16 16: a pair, then one alone") << "[16][16][16]" << "0+2 lYellow, 2+1 lPink" << "";
    // A pair that no swatch has is still marked over both its characters. Its colour is null,
    // which describe() writes as "?".
    QTest::newRow("unknown second character") << "[16][2]x" << "0+2 ?" << "";
    QTest::newRow("tab as second character") << "[16][9]" << "0+2 ?" << "";
    QTest::newRow("codes side by side") << "[16][23][17][16][31]" << "0+2 lRed, 2+1 lPurple, 3+2 lViolet" << "";
    QTest::newRow("other control characters") << "[1][15][18][31]" << "" << "";

    QTest::newRow("say: msg and its quotation marks") << "/say \"msg\"" << "" << "5+5";
    QTest::newRow("emote") << "/me \"Emote\"" << "" << "4+7";
    // The quotation marks count only when they stand on both sides of the same word. The first msg
    // has one before it at 5, the second one after it at 13, so both marks cover the bare word.
    QTest::newRow("a quotation mark on one side only") << "/say \"msg msg\"" << "" << "6+3, 10+3";
    QTest::newRow("single quotation marks are not the blank's") << "/say 'msg'" << "" << "6+3";
    QTest::newRow("tell") << "/say <name> \"msg\"" << "" << "5+6, 12+5";
    QTest::newRow("brackets with spaces") << "/org kick <name of player>" << "" << "10+16";
    QTest::newRow("group and message") << "/g <group name> \"msg\"" << "" << "3+12, 16+5";
    QTest::newRow("msg not a whole word") << "msgs mymsg msg2 msg_" << "" << "";
    QTest::newRow("word case counts") << "/me \"emote\" MSG" << "" << "";
    QTest::newRow("whole words beside punctuation") << "msg,Emote." << "" << "0+3, 4+5";
    QTest::newRow("nested brackets: the inner one") << "<a <b> c>" << "" << "3+3";
    QTest::newRow("unclosed bracket") << "/kick <nick" << "" << "";
    QTest::newRow("unclosed, then closed") << "<a <nick>" << "" << "3+6";
    QTest::newRow("empty brackets") << "<> x" << "" << "";
    QTest::newRow("closing bracket first") << "a> <b>" << "" << "3+3";
    QTest::newRow("msg after an unclosed bracket") << "< \"msg\"" << "" << "2+5";
    QTest::newRow("msg inside brackets is one placeholder") << "<msg>" << "" << "0+5";
    QTest::newRow("code before msg") << "[16][23]msg [17]" << "0+2 lRed, 6+1 lPurple" << "2+3";
    // The two kinds of mark may overlap: the brackets at 0 and 7 give 0+8, and the colour code
    // inside them keeps its own mark at 1+2.
    QTest::newRow("code inside brackets") << "<[16][23]name>" << "1+2 lRed" << "0+8";
    // "/say " takes 5 characters and the font tag 20, so msg starts at 25. Only the tags
    // themselves are passed over, not the text between them.
    QTest::newRow("chat tags are no blanks") << "/say <font color=#FF0000>msg</font> <br></a>" << "" << "25+3";
    QTest::newRow("tags in any case") << "<FONT COLOR=red><A HREF=x><Br/>" << "" << "";
    // The tag ends at the bracket at 36, not at the one that closes the quoted <name>. Both blanks
    // in the attribute are therefore left out, and the <name> at 44 is the only mark.
    QTest::newRow("nothing inside a tag") << "<a href=\"chatcmd:///tell <name> msg\">Hi</a> <name>" << "" << "44+6";
    QTest::newRow("a name only like a tag's") << "<fonts> <ab> <a-b> <a" << "" << "0+7, 8+4, 13+5";
    // Without a closing bracket there is no tag to pass over, so the msg at 20 counts.
    QTest::newRow("a tag never closed") << "<font color=#FF0000 msg" << "" << "20+3";
    // clang-format on
}

void TestScriptMarks::marksOfALine() {
    QFETCH(QString, line);
    QFETCH(QString, colours);
    QFETCH(QString, placeholders);

    const QString text = withCodes(line);
    QCOMPARE(describe(scriptmarks::colourMarks(text)), colours);
    QCOMPARE(describe(scriptmarks::placeholders(text)), placeholders);
}

void TestScriptMarks::everySwatchCodeIsFoundAsItsSwatch() {
    for (const colourcodes::Colour& colour : colourcodes::colours()) {
        // The letters put the code at 1, and the y keeps a lone character 16 from finding a second
        // character.
        const QString line = QStringLiteral("x") + colour.code.text() + QStringLiteral("y");
        const QList<scriptmarks::ColourMark> marks = scriptmarks::colourMarks(line);
        QCOMPARE(marks.size(), 1);
        // The expected mark holds the address of the swatch in the list, not of a copy. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(marks[0], (scriptmarks::ColourMark{1, colour.code.chars().size(), &colour}));
    }
}

void TestScriptMarks::colourNames() {
    QCOMPARE(scriptmarks::colourName(&colourNamed("lRed")), QStringLiteral("Red"));
    QCOMPARE(scriptmarks::colourName(&colourNamed("lLeaf")), QStringLiteral("Leaf"));
    QCOMPARE(scriptmarks::colourName(nullptr), QStringLiteral("Unknown colour"));
}

void TestScriptMarks::unshowableCharacters_data() {
    QTest::addColumn<QString>("line");
    // Each as start+length, then "?" for a character saved as "?", "\u00BF" for one saved as its
    // byte, which the game shows as that.
    QTest::addColumn<QString>("marks");

    // clang-format off
    QTest::newRow("ASCII") << "/say hello <name>" << "";
    QTest::newRow("Latin-1 letters") << u"caf\u00E9 \u00FF\u00A0"_qs << "";
    QTest::newRow("Windows-1252's own: euro, quotes, dash") << u"\u20AC \u201Chi\u201D \u2014"_qs << u"0+1\u00BF, 2+1\u00BF, 5+1\u00BF, 7+1\u00BF"_qs;
    QTest::newRow("ellipsis and single quotes") << u"\u2018a\u2019\u2026"_qs << u"0+1\u00BF, 2+1\u00BF, 3+1\u00BF"_qs;
    QTest::newRow("C1 controls the code page keeps") << u"\u0081\u008D\u008F\u0090\u009D"_qs << u"0+1\u00BF, 1+1\u00BF, 2+1\u00BF, 3+1\u00BF, 4+1\u00BF"_qs;
    // In Windows-1252 the bytes 0x80 and 0x9F belong to the euro sign and to a capital Y with
    // diaeresis, so these two controls cannot be saved as themselves.
    QTest::newRow("C1 controls it has no byte for") << u"\u0080\u009F"_qs << "0+1?, 1+1?";
    QTest::newRow("check mark") << u"ok \u2713"_qs << "3+1?";
    QTest::newRow("Cyrillic word") << u"/say \u041F\u0440\u0438"_qs << "5+1?, 6+1?, 7+1?";
    QTest::newRow("emoji: a surrogate pair") << u"a\U0001F600b"_qs << "1+2?";
    QTest::newRow("lone surrogate") << u"a"_qs + QChar(0xD800) + u"b"_qs << "1+1?";
    QTest::newRow("colour codes are not") << "[16][23]x[17]" << "";
    QTest::newRow("line separators, saved as CR LF") << u"a\u2028b\u2029"_qs << "";
    // clang-format on
}

// Characters the game's chat cannot show, each found once, a surrogate pair as one; and what the
// game shows in their place.
void TestScriptMarks::unshowableCharacters() {
    QFETCH(QString, line);
    QFETCH(QString, marks);

    const QString text = withCodes(line);
    QStringList found;
    qsizetype replaced = 0;
    for (const scriptmarks::Unshowable& u : scriptmarks::unshowable(text)) {
        // The character expected in the game follows from the mark's flag alone. The check below
        // then holds shownInGame() to the same answer, so the two cannot drift apart.
        const QChar shown = u.savedAsQuestionMark ? QChar(u'?') : QChar(u'\u00BF');
        found << QStringLiteral("%1+%2").arg(u.start).arg(u.length) + shown;
        replaced += u.savedAsQuestionMark ? 1 : 0;
        // toUcs4() turns a surrogate pair into one code point, so shownInGame() is asked about the
        // whole character and not about its halves.
        const QStringView character = QStringView(text).sliced(u.start, u.length);
        QCOMPARE(scriptmarks::shownInGame(character.toUcs4().value(0)), shown);
    }
    QCOMPARE(found.join(QStringLiteral(", ")), marks);
    QCOMPARE(scriptmarks::unshowableCount(text).all, found.size());
    QCOMPARE(scriptmarks::unshowableCount(text).savedAsQuestionMark, replaced);
    for (const QChar c : text) {
        // The other side of the rule: printable ASCII and 0xA0 to 0xFF must come back unchanged.
        // Colour codes, the controls from 0x80 to 0x9F and anything above 0xFF are left to the
        // marks checked above.
        if (c.unicode() >= 0x20 && c.unicode() <= 0xFF &&
            (c.unicode() < 0x80 || c.unicode() >= 0xA0))
            QCOMPARE(scriptmarks::shownInGame(c.unicode()), c);
    }
}

// These tests need no GUI application. The .moc file has to be included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestScriptMarks)
#include "tst_scriptmarks.moc"
