// SPDX-License-Identifier: GPL-3.0-or-later
// A text with colour codes as screen readers are given it: each code read by its colour's name,
// the offsets of that spoken text mapped to the text's positions and back, the units a reader
// moves by, the changes told to it, its edits, and where the boxes' caret stops.
#include "core/game/accessibletext.h"
#include "core/game/colourcodes.h"
#include "support/chars.h"

#include <QTest>

namespace {

// Table-driven checks of AccessibleText, which pairs a text holding colour codes as control
// characters with a spoken form where a name such as [Red] stands in their place. Rows write a
// control character as its number in brackets, and withCodes turns that into the character itself.
// The describe helpers flatten ranges, offset maps and changes into short strings, so one
// comparison covers a whole result and a failing row prints it. Two kinds of index run through the
// tables: positions in the text, where Red takes two, and offsets in the spoken text, where it
// takes five.
AccessibleText spokenOf(const QString& written, bool lines = true) {
    return lines ? AccessibleText::ofLines(withCodes(written))
                 : AccessibleText::ofLine(withCodes(written));
}

// A unit as its text and where it starts: "[Red]@2".
QString describe(const AccessibleText& text, AccessibleText::Range range) {
    // An empty range still shows where it lies: the end of a 13-character spoken text reads "@13".
    return text.spoken(range.start, range.end) + u'@' + QString::number(range.start);
}

// Where each position of the text stands in the spoken text, "start/end" inside a code; and
// where each offset of the spoken text stands in the text.
QString describeToSpoken(const AccessibleText& text) {
    QStringList found;
    // The end position counts too, so a text of n characters gives n + 1 entries.
    for (qsizetype i = 0; i <= text.text().size(); ++i) {
        const qsizetype start = text.toSpoken(i, AccessibleText::Side::Start);
        const qsizetype end = text.toSpoken(i, AccessibleText::Side::End);
        // The two sides differ only inside a code. In ab[16][23]cd, position 3 falls between the
        // two characters of Red and gives "2/7", the start and end of the name.
        found << (start == end ? QString::number(start)
                               : QStringLiteral("%1/%2").arg(start).arg(end));
    }
    return found.join(u' ');
}

QString describeToText(const AccessibleText& text) {
    QStringList found;
    // Runs over the spoken length, not the text's: ab[16][23]cd has 6 characters but 9 spoken
    // ones, so this gives 10 entries.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const qsizetype start = text.toText(i, AccessibleText::Side::Start);
        const qsizetype end = text.toText(i, AccessibleText::Side::End);
        found << (start == end ? QString::number(start)
                               : QStringLiteral("%1/%2").arg(start).arg(end));
    }
    return found.join(u' ');
}

// "offset -removed +inserted"; empty for no change.
QString describe(const std::optional<AccessibleText::Change>& change) {
    if (!change)
        return {};
    // Both strings go in through one call, so a "%3" inside the removed text is not taken for a
    // marker. The offset is a number and can safely go in first.
    return QStringLiteral("%1 -%2 +%3").arg(change->offset).arg(change->removed, change->inserted);
}

} // namespace

// Makes the enum known to Qt's meta-type system, which carries the values of a table column. The
// macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(AccessibleText::Unit)

class TestAccessibleText : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, then its partner runs
    // once for each row. Renaming one without the other breaks the pair.
    void codesAreReadByName_data();
    void codesAreReadByName();
    void everySwatchIsReadAsItsName();
    void offsetsMapBothWays_data();
    void offsetsMapBothWays();
    void spokenRangesTakeCodesWhole_data();
    void spokenRangesTakeCodesWhole();
    void unitsAroundAnOffset_data();
    void unitsAroundAnOffset();
    void changesAsTheReaderHearsThem_data();
    void changesAsTheReaderHearsThem();
    void editsKeepTheCodesTheyDoNotTouch_data();
    void editsKeepTheCodesTheyDoNotTouch();
    void caretStopsBesideACode_data();
    void caretStopsBesideACode();
    void wordMovesStopAtACode_data();
    void wordMovesStopAtACode();
};

void TestAccessibleText::codesAreReadByName_data() {
    QTest::addColumn<QString>("text");
    // True builds the text with ofLines, where a line end separates codes; false with ofLine,
    // where it is a character like others.
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QString>("spoken");

    // clang-format off
    QTest::newRow("no code") << "/say hi" << true << "/say hi";
    QTest::newRow("Red") << "a[16][23]b" << true << "a[Red]b";
    QTest::newRow("16 alone is Pink") << "[16]x" << true << "[Pink]x";
    // 17 does not open a pair, so the 23 after it is left as a plain control character.
    QTest::newRow("17 alone is Purple") << "[17][23]" << true << "[Purple][23]";
    QTest::newRow("16 twice is Yellow") << "[16][16]" << true << "[Yellow]";
    // 17 would be Purple alone, but here the 16 before it claims it as the second half of a pair.
    QTest::newRow("Pink then Purple read as the game pairs them") << "[16][17]" << true << "[Tan]";
    // Pairs are taken from the left: the first two characters make Yellow and the third, with no
    // partner, is Pink.
    QTest::newRow("16 three times") << "[16][16][16]" << true << "[Yellow][Pink]";
    // An unknown pair still takes both its characters, so the [2] is not heard after the name.
    QTest::newRow("a code no swatch inserts") << "[16][2]x" << true << "[Unknown colour]x";
    QTest::newRow("other control characters as they are") << "[1][23][31]" << true << "[1][23][31]";
    // The line end keeps 16 and 23 apart: 16 is read alone as Pink, and 23 stays as it is.
    QTest::newRow("a line's end ends a code") << "[16]\n[23]" << true << "[Pink]\n[23]";
    // The same start as the row above, but in one line the line end becomes the second half of the
    // pair, and no colour has that pair.
    QTest::newRow("a line edit's text is one line") << "[16]\n" << false << "[Unknown colour]";
    QTest::newRow("empty") << "" << true << "";
    // clang-format on
}

void TestAccessibleText::codesAreReadByName() {
    QFETCH(QString, text);
    QFETCH(bool, lines);
    QFETCH(QString, spoken);

    const AccessibleText read = spokenOf(text, lines);
    // The expected text goes through withCodes as well, since it may keep control characters such
    // as [23]; names such as [Red] have no number and stay as written.
    QCOMPARE(read.spoken(), withCodes(spoken));
    QCOMPARE(read.size(), withCodes(spoken).size());
    // The text itself must come back unchanged, since positions are counted in it.
    QCOMPARE(read.text(), withCodes(text));
}

void TestAccessibleText::everySwatchIsReadAsItsName() {
    for (const colourcodes::Colour& colour : colourcodes::colours()) {
        // The letters on both sides show where the code stops: a y taken as the second half of a
        // one-character code would be missing from the spoken text.
        const AccessibleText read = AccessibleText::ofLines(u'x' + colour.code.text() + u'y');
        QCOMPARE(read.spoken(), QStringLiteral("x[%1]y").arg(colourcodes::colourName(colour)));
    }
}

void TestAccessibleText::offsetsMapBothWays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toSpoken"); // for each position of the text
    QTest::addColumn<QString>("toText");   // for each offset of the spoken text

    // clang-format off
    QTest::newRow("Red between letters: ab[Red]cd") << "ab[16][23]cd" << "0 1 2 2/7 7 8 9" << "0 1 2 2/4 2/4 2/4 2/4 4 5 6";
    // A one-character code has no position inside it, but its name does: offsets 1 to 5 give
    // "0/1", while 0 and 6 are its edges and give one answer.
    QTest::newRow("Pink first, one character: [Pink]x") << "[16]x" << "0 6 7" << "0 0/1 0/1 0/1 0/1 0/1 1 2";
    // Offset 5 ends [Red] and starts [Purple]. Both sides answer 2 there, the border between the
    // codes, so neither name claims it.
    QTest::newRow("two codes side by side: [Red][Purple]") << "[16][23][17]" << "0 0/5 5 13" << "0 0/2 0/2 0/2 0/2 2 2/3 2/3 2/3 2/3 2/3 2/3 2/3 3";
    QTest::newRow("no code") << "ab" << "0 1 2" << "0 1 2";
    // clang-format on
}

void TestAccessibleText::offsetsMapBothWays() {
    QFETCH(QString, text);
    QFETCH(QString, toSpoken);
    QFETCH(QString, toText);

    const AccessibleText read = spokenOf(text);
    QCOMPARE(describeToSpoken(read), toSpoken);
    QCOMPARE(describeToText(read), toText);
}

void TestAccessibleText::spokenRangesTakeCodesWhole_data() {
    // from and to are spoken offsets; start and end are the text positions they must become.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // In "ab[Red]cd", the text ab[16][23]cd.
    // clang-format off
    QTest::newRow("plain characters") << 0 << 2 << 0 << 2;
    // One letter of the name, offset 3 to 4, widens to the whole code, positions 2 to 4.
    QTest::newRow("part of the name") << 3 << 4 << 2 << 4;
    QTest::newRow("the name") << 2 << 7 << 2 << 4;
    // Offset 6 is the closing bracket and 7 the letter c, so the range grows back to the code's
    // start at 2 and ends after c at 5.
    QTest::newRow("the name's end and a letter") << 6 << 8 << 2 << 5;
    // The ends may come in either order; this gives the same range as the row above.
    QTest::newRow("backwards") << 8 << 6 << 2 << 5;
    // An empty range stays empty and does not grow to take in the code it touches.
    QTest::newRow("empty, at the name's start") << 2 << 2 << 2 << 2;
    // clang-format on
}

void TestAccessibleText::spokenRangesTakeCodesWhole() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, start);
    QFETCH(int, end);
    QCOMPARE(spokenOf(QStringLiteral("ab[16][23]cd")).textRange(from, to),
             (AccessibleText::Range{start, end}));
}

void TestAccessibleText::unitsAroundAnOffset_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<AccessibleText::Unit>("unit");
    // A spoken offset, as are the numbers after @ in the next three columns.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    using U = AccessibleText::Unit;
    // clang-format off
    QTest::newRow("character: inside a name") << "ab[16][23]cd" << U::Character << 4 << "[Red]@2" << "b@1" << "c@7";
    QTest::newRow("character: a name's start") << "ab[16][23]cd" << U::Character << 2 << "[Red]@2" << "b@1" << "c@7";
    QTest::newRow("character: right after a name") << "ab[16][23]cd" << U::Character << 7 << "c@7" << "[Red]@2" << "d@8";
    // The spoken text is 5 + 8 = 13 long, so the unit after [Purple] is the empty one at 13.
    QTest::newRow("character: names side by side") << "[16][23][17]" << U::Character << 6 << "[Purple]@5" << "[Red]@0" << "@13";
    // At the end there is no character, so the unit there is empty, yet the one before it is still
    // the whole name.
    QTest::newRow("character: the end") << "a[17]" << U::Character << 9 << "@9" << "[Purple]@1" << "@9";
    QTest::newRow("character: a line's end") << "a\nb" << U::Character << 1 << "\n@1" << "a@0" << "b@2";
    // A name is a word of its own though no blank parts it from "hi" or "there".
    QTest::newRow("word: a name") << "/say hi[16][23]there" << U::Word << 9 << "[Red]@7" << "hi@5" << "there@12";
    QTest::newRow("word: after a name") << "/say hi[16][23]there" << U::Word << 14 << "there@12" << "[Red]@7" << "@17";
    // The blank between words is a unit too: " @2" comes before the name and " @11" after it.
    QTest::newRow("word: blanks between") << "hi [17] yo" << U::Word << 3 << "[Purple]@3" << " @2" << " @11";
    QTest::newRow("word: a mark before a name") << "/[16]say" << U::Word << 0 << "/@0" << "@0" << "[Pink]@1";
    // The blank after "Hi." belongs to the first sentence, so the second starts at 4, on the name.
    QTest::newRow("sentence: a name starts it") << "Hi. [16][23]Go." << U::Sentence << 5 << "[Red]Go.@4" << "Hi. @0" << "@12";
    // A line unit includes its line end: a, six characters of [Pink] and the line end fill 0 to 7,
    // so "bc" starts at 8.
    QTest::newRow("line: with its end") << "a[16]\nbc" << U::Line << 3 << "a[Pink]\n@0" << "@0" << "bc@8";
    QTest::newRow("line: the last") << "a[16]\nbc" << U::Line << 9 << "bc@8" << "a[Pink]\n@0" << "@10";
    // At the very end the line unit is still the last line, unlike a character unit, which is
    // empty there.
    QTest::newRow("line: at the end") << "a[16]\nbc" << U::Line << 10 << "bc@8" << "a[Pink]\n@0" << "@10";
    // A line end at the end of the text opens one more line, which is empty and starts at 3.
    QTest::newRow("line: empty after the last line end") << "ab\n" << U::Line << 3 << "@3" << "ab\n@0" << "@3";
    QTest::newRow("empty text") << "" << U::Word << 0 << "@0" << "@0" << "@0";
    // clang-format on
}

void TestAccessibleText::unitsAroundAnOffset() {
    QFETCH(QString, text);
    QFETCH(AccessibleText::Unit, unit);
    QFETCH(int, offset);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);

    const AccessibleText read = spokenOf(text);
    // The units before and after are counted from the unit that holds the offset, not from the
    // offset itself: from 4, inside [Red]@2, the character before is b@1.
    QCOMPARE(describe(read, read.unitAt(offset, unit)), at);
    QCOMPARE(describe(read, read.unitBefore(offset, unit)), before);
    QCOMPARE(describe(read, read.unitAfter(offset, unit)), after);
}

void TestAccessibleText::changesAsTheReaderHearsThem_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // from, removed and added describe the edit in text positions; told is the same change in
    // spoken offsets.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("told");

    // clang-format off
    QTest::newRow("a letter after a name") << "[16][23]" << "[16][23]x" << 2 << 0 << 1 << "5 - +x";
    QTest::newRow("a letter before a name") << "[16][23]" << "x[16][23]" << 0 << 0 << 1 << "0 - +x";
    QTest::newRow("a code added") << "ab" << "a[16][23]b" << 1 << 0 << 2 << "1 - +[Red]";
    QTest::newRow("a code removed") << "a[16][23]b" << "ab" << 1 << 2 << 0 << "1 -[Red] +";
    // Adding the one character 23 changes the meaning of the 16 before it, so a whole name gives
    // way to another, starting before the edit. The brackets the names share are not trimmed off.
    QTest::newRow("Pink becomes Red") << "[16]" << "[16][23]" << 1 << 0 << 1 << "0 -[Pink] +[Red]";
    QTest::newRow("Red loses its second character") << "[16][23]" << "[16]" << 1 << 1 << 0 << "0 -[Red] +[Pink]";
    // Two Yellows become two Yellows and a Pink. The 16 was added at position 0, but what is heard
    // changes only after 8 + 8 = 16 spoken characters.
    QTest::newRow("a 16 in front shifts the pairs") << "[16][16][16][16]" << "[16][16][16][16][16]" << 0 << 0 << 1 << "16 - +[Pink]";
    // Without the line end 16 and 23 pair up, so the reader loses [Pink], the line end and the
    // bare 23, and gains [Red].
    QTest::newRow("joined lines pair a code") << "[16]\n[23]" << "[16][23]" << 1 << 1 << 0 << "0 -[Pink]\n[23] +[Red]";
    // The counts cover the whole line, 4 characters out and 5 in, yet only the X is told; what
    // stayed the same is left out.
    QTest::newRow("a line's whole text counted") << "ab[16][23]" << "abX[16][23]" << 0 << 4 << 5 << "2 - +X";
    // 99 removed is more than the old text holds, and the answer still matches the row above.
    QTest::newRow("counts that do not fit the texts") << "ab[16][23]" << "abX[16][23]" << 0 << 99 << 3 << "2 - +X";
    // Counts that claim an edit tell nothing when the texts are equal; the absent change is
    // described as an empty string.
    QTest::newRow("the same text") << "a[17]" << "a[17]" << 0 << 2 << 2 << "";
    // clang-format on
}

void TestAccessibleText::changesAsTheReaderHearsThem() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, from);
    QFETCH(int, removed);
    QFETCH(int, added);
    QFETCH(QString, told);

    const AccessibleText was = spokenOf(before);
    const AccessibleText now = spokenOf(after);
    // told goes through withCodes because a removed part can hold a bare control character, as in
    // the joined lines row.
    QCOMPARE(describe(AccessibleText::change(was, now, from, removed, added)), withCodes(told));
    // Found by comparing the texts alone, the change is the same.
    QCOMPARE(describe(AccessibleText::change(was, now)), withCodes(told));
}

void TestAccessibleText::editsKeepTheCodesTheyDoNotTouch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken"); // the new spoken text
    QTest::addColumn<QString>("result");

    // clang-format off
    QTest::newRow("a letter after a name") << "[16][23]" << "[Red]x" << "[16][23]x";
    QTest::newRow("a word changed beside a name") << "hi [16][23]there" << "yo [Red]there" << "yo [16][23]there";
    QTest::newRow("a name removed") << "a[16][23]b" << "ab" << "ab";
    // What is left of a damaged name becomes plain characters in the text, and both characters of
    // the code go.
    QTest::newRow("part of a name removed takes the code") << "a[16][23]b" << "a[Rd]b" << "a[Rd]b";
    // Names are not turned back into codes, so typing "[Red]" by hand gives five ordinary
    // characters.
    QTest::newRow("a name typed is text, not a code") << "" << "[Red]" << "[Red]";
    QTest::newRow("the same") << "a[17]b" << "a[Purple]b" << "a[17]b";
    // clang-format on
}

void TestAccessibleText::editsKeepTheCodesTheyDoNotTouch() {
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QFETCH(QString, result);

    const AccessibleText read = spokenOf(text);
    const AccessibleText::Edit edit = read.editTo(spoken);
    QString edited = read.text();
    // The edit's start and end are positions in the text, not spoken offsets, so it can be applied
    // straight to text().
    edited.replace(edit.start, edit.end - edit.start, edit.text);
    QCOMPARE(edited, withCodes(result));
}

void TestAccessibleText::caretStopsBesideACode_data() {
    QTest::addColumn<QString>("line");
    // position and stop count characters of the line, not of its spoken form.
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("stop");

    // clang-format off
    QTest::newRow("inside, moving forward") << "a[16][23]b" << 2 << true << 3;
    // Position 2 lies between 16 and 23. The direction picks the edge: 1 going back, 3 going
    // forward.
    QTest::newRow("inside, moving back") << "a[16][23]b" << 2 << false << 1;
    QTest::newRow("before a code") << "a[16][23]b" << 1 << true << 1;
    QTest::newRow("after a code") << "a[16][23]b" << 3 << false << 3;
    // 16 16 is Yellow and the last 16 is Pink, so position 2 is a border and the caret may stay.
    QTest::newRow("between a pair and a Pink") << "[16][16][16]" << 2 << true << 2;
    QTest::newRow("inside the first pair of three") << "[16][16][16]" << 1 << true << 2;
    // The pairs are 1 to 3 and 3 to 5, so 4 is inside the second. With equal neighbours on both
    // sides, only counting from the start of the run tells this from a border.
    QTest::newRow("inside the second pair of a run") << "x[16][16][16][16]" << 4 << false << 3;
    // clang-format on
}

void TestAccessibleText::caretStopsBesideACode() {
    QFETCH(QString, line);
    QFETCH(int, position);
    QFETCH(bool, forward);
    QFETCH(int, stop);
    QCOMPARE(AccessibleText::caretStop(withCodes(line), position, forward), stop);
}

void TestAccessibleText::wordMovesStopAtACode_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to"); // where the toolkit's own move took the caret
    QTest::addColumn<int>("stop");

    // clang-format off
    QTest::newRow("forward over a code and a word") << "Hi [16][23]there" << 3 << 10 << 5;
    QTest::newRow("forward from after the code") << "Hi [16][23]there" << 5 << 10 << 10;
    // The word fills 5 to 10 and the code 3 to 5, so a move from 10 that would reach 3 stops
    // between them at 5.
    QTest::newRow("back over a word and a code") << "Hi [16][23]there" << 10 << 3 << 5;
    QTest::newRow("back from after the code") << "Hi [16][23]there" << 5 << 3 << 3;
    // The move also stops in front of a code: 17 stands at 2, before the toolkit's target of 5.
    QTest::newRow("forward into a code's start") << "ab[17]cd" << 0 << 5 << 2;
    // The code ends at 4, but a blank stands there, so the move goes on to the b at 5.
    QTest::newRow("a blank after a code is no stop") << "a [16][23] b" << 2 << 5 << 5;
    QTest::newRow("no code") << "one two" << 0 << 4 << 4;
    // clang-format on
}

void TestAccessibleText::wordMovesStopAtACode() {
    QFETCH(QString, line);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, stop);
    QCOMPARE(AccessibleText::wordStop(withCodes(line), from, to), stop);
}

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestAccessibleText)
#include "tst_accessibletext.moc"
