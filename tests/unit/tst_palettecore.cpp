// SPDX-License-Identifier: GPL-3.0-or-later
// The palette's own logic: the delay conversion, the group chat line, and the
// consistency of the palette tables.
#include "core/palette/chat.h"
#include "core/palette/delay.h"
#include "core/palette/palette.h"

#include <QSet>
#include <QTest>

// Checks the palette in two ways: conversions are run on tables of typed text, and the static
// tables of groups and controls are walked for rules that must hold between their entries. The
// delay tests go both ways, from typed seconds to milliseconds and a command line, and from the
// refusal's text back into the conversion. The walks read palette::groups() directly, so a control
// added to a group is checked without a new row here.
class TestPaletteCore : public QObject {
    Q_OBJECT
private slots:
    void delayConversion_data();
    void delayConversion();
    void delayRefusalNamesTheRange_data();
    void delayRefusalNamesTheRange();
    void groupChat_data();
    void groupChat();
    void controlNamesAreUniqueAndBoxCommandsFindTheirBox();
    void buttonsSayWhatTheyDoAndEndWhole();
};

// Where fits is false the milliseconds column is just a filler, as delayConversion does not
// compare it.
void TestPaletteCore::delayConversion_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("milliseconds");

    // clang-format off
    QTest::newRow("zero") << "en_US" << "0" << true << qint64(0);
    QTest::newRow("one") << "en_US" << "1" << true << qint64(1000);
    QTest::newRow("fraction") << "en_US" << "1.5" << true << qint64(1500);
    // 0.0625 seconds is 62.5 milliseconds, a tie, which goes to the even neighbour 62. Rounding
    // halves up would give 63.
    QTest::newRow("62.5 rounds down to even") << "en_US" << "0.0625" << true << qint64(62);
    QTest::newRow("0.5 rounds down to even") << "en_US" << "0.0005" << true << qint64(0);
    // 1.5 milliseconds is a tie as well, and here the even neighbour is the higher one, 2.
    QTest::newRow("1.5 rounds up to even") << "en_US" << "0.0015" << true << qint64(2);
    QTest::newRow("negative") << "en_US" << "-1" << true << qint64(-1000);
    QTest::newRow("spaces around") << "en_US" << " 2 " << true << qint64(2000);
    // The bounds are those of a signed 32-bit number of milliseconds, so the negative side reaches
    // one further than the positive.
    QTest::newRow("largest") << "en_US" << "2147483.647" << true << qint64(2147483647);
    QTest::newRow("one past the largest") << "en_US" << "2147483.648" << false << qint64(0);
    QTest::newRow("smallest") << "en_US" << "-2147483.648" << true << qint64(-2147483648LL);
    QTest::newRow("one past the smallest") << "en_US" << "-2147483.649" << false << qint64(0);
    QTest::newRow("empty") << "en_US" << "" << false << qint64(0);
    QTest::newRow("a word") << "en_US" << "soon" << false << qint64(0);
    QTest::newRow("infinity") << "en_US" << "inf" << false << qint64(0);
    QTest::newRow("not a number") << "en_US" << "nan" << false << qint64(0);
    QTest::newRow("comma locale") << "de_DE" << "1,5" << true << qint64(1500);
    // The point is taken as a decimal point although the locale writes a comma. Read as a German
    // thousands mark it would not give 1500.
    QTest::newRow("point under a comma locale") << "de_DE" << "1.5" << true << qint64(1500);
    QTest::newRow("comma under a point locale") << "en_US" << "1,5" << false << qint64(0);
    // A comma under en_US is refused even where it stands as a proper thousands mark, so "1,000"
    // can become neither 1 nor 1000 seconds.
    QTest::newRow("thousands are refused") << "en_US" << "1,000" << false << qint64(0);
    // The text is an Arabic letter mark, a minus sign, the digit 1, the Arabic decimal separator
    // and the digit 5: -1.5 seconds.
    QTest::newRow("Arabic digits, sign with its direction mark") << "ar_EG" << "\u061c-\u0661\u066b\u0665" << true << qint64(-1500);
    // clang-format on
}

void TestPaletteCore::delayConversion() {
    QFETCH(QString, locale);
    QFETCH(QString, seconds);
    QFETCH(bool, fits);
    QFETCH(qint64, milliseconds);

    const std::optional<qint32> result = palette::delayMilliseconds(seconds, QLocale(locale));
    QCOMPARE(result.has_value(), fits);
    // A refused text has no value to read, so the number and the command made from it are compared
    // for accepted rows alone.
    if (fits) {
        QCOMPARE(qint64(*result), milliseconds);
        QCOMPARE(palette::delayCommand(*result),
                 QStringLiteral("/delay ") + QString::number(milliseconds));
    }
}

// The bounds the refusal names are taken back when typed as they show, and one millisecond more
// is refused, in locales that write numbers differently.
void TestPaletteCore::delayRefusalNamesTheRange_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("fa_IR") << "fa_IR";
    QTest::newRow("ar_EG") << "ar_EG";
}

void TestPaletteCore::delayRefusalNamesTheRange() {
    QFETCH(QString, locale);
    const QLocale l(locale);
    const QString text = palette::delayRefusalText(l);
    QVERIFY(text.contains(QStringLiteral("seconds")));
    // The example in the text must be written as the locale writes it, 1,5 in German for one.
    QVERIFY(text.contains(l.toString(1.5)));
    const QString from = QStringLiteral(" from ");
    const QString to = QStringLiteral(" to ");
    // The bounds are cut out of the sentence by the words around them: the lower one lies between
    // " from " and " to ", the upper one between " to " and ", such". Rewording the refusal means
    // changing these marks too.
    const qsizetype lowAt = text.indexOf(from) + from.size();
    // The search starts at the lower bound, so that a " to " earlier in the sentence is not taken
    // for this one.
    const qsizetype highAt = text.indexOf(to, lowAt) + to.size();
    const QString low = text.mid(lowAt, text.indexOf(to, lowAt) - lowAt);
    const QString high = text.mid(highAt, text.indexOf(QStringLiteral(", such"), highAt) - highAt);
    // Comparing with an optional makes a refused bound fail the test in the same way as a wrong
    // number.
    QCOMPARE(palette::delayMilliseconds(low, l), std::optional<qint32>(-2147483648LL));
    QCOMPARE(palette::delayMilliseconds(high, l), std::optional<qint32>(2147483647));
}

void TestPaletteCore::groupChat_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("empty box") << "" << "/g <group name> \"msg\"";
    QTest::newRow("a group") << "Trade" << "/g Trade \"msg\"";
    QTest::newRow("a name with a blank, quoted") << "Trade Chat" << "/g \"Trade Chat\" \"msg\"";
    // Quotes already around the name are not doubled.
    QTest::newRow("a name quoted already") << "\"Trade Chat\"" << "/g \"Trade Chat\" \"msg\"";
    QTest::newRow("two spaces count as a group") << "  " << "/g \"  \" \"msg\"";
    // Inner quotes are passed on without an escape, and the blank at the end stays inside the
    // outer quotes.
    QTest::newRow("quotes inside kept") << "my \"crew\" " << "/g \"my \"crew\" \" \"msg\"";
    // clang-format on
}

void TestPaletteCore::groupChat() {
    QFETCH(QString, group);
    QFETCH(QString, line);
    QCOMPARE(palette::groupChatCommand(group), line);
}

void TestPaletteCore::controlNamesAreUniqueAndBoxCommandsFindTheirBox() {
    // Names must differ across all the groups, so this set is kept outside the loop, while the set
    // of boxes starts anew for each group.
    QSet<QString> names;
    for (const palette::Group& group : palette::groups()) {
        QSet<QString> boxes;
        for (const palette::Control& c : group.controls) {
            QVERIFY2(!names.contains(QString::fromLatin1(c.name)), c.name);
            names.insert(QString::fromLatin1(c.name));
            if (c.kind == palette::Kind::TextBox)
                boxes.insert(QString::fromLatin1(c.name));
        }
        // A second pass lets a button stand before its box in the table. The box must be in the
        // button's own group; one of that name elsewhere does not count.
        for (const palette::Control& c : group.controls) {
            if (c.action == palette::Action::BoxCommand)
                QVERIFY2(boxes.contains(QString::fromLatin1(c.box)), c.name);
        }
    }
}

// Every button has its sentence; a command line ends in a blank only where the player types its
// argument right after it: a box command, whose box's text follows, and "/ignore ".
void TestPaletteCore::buttonsSayWhatTheyDoAndEndWhole() {
    for (const palette::Group& group : palette::groups()) {
        for (const palette::Control& c : group.controls) {
            // The sentence and the rule about blanks are asked of buttons alone; other kinds of
            // control are passed over.
            if (c.kind != palette::Kind::Button)
                continue;
            QVERIFY2(QString::fromLatin1(c.does).endsWith(u'.'), c.name);
            const QString text = QString::fromLatin1(c.text);
            // An inline token may end in a blank too, besides the two cases named above.
            const bool argumentFollows = c.action == palette::Action::BoxCommand ||
                                         c.action == palette::Action::InlineToken ||
                                         text == u"/ignore ";
            QVERIFY2(!text.endsWith(u' ') || argumentFollows, c.name);
        }
    }
}

QTEST_GUILESS_MAIN(TestPaletteCore)
#include "tst_palettecore.moc"
