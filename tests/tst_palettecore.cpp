// The palette's own logic: the delay conversion, the group chat line, the emote look-up, and the
// consistency of the palette tables.
#include "palette/chat.h"
#include "palette/delay.h"
#include "palette/emotes.h"
#include "palette/palette.h"

#include <QSet>
#include <QTest>

// Checks the palette's conversions and constant tables without opening a window. Where inputs are
// paired with expected outputs, Qt Test first runs the slot ending in _data, then the slot of the
// same name once per row, and that slot fetches its columns by name. The other slots check a fixed
// text or walk the emote and control tables themselves, so a new table entry is covered without a
// new row. The slots share no state and can run in any order.
class TestPaletteCore : public QObject {
    Q_OBJECT
private slots:
    void delayConversion_data();
    void delayConversion();
    void delayRefusalNamesTheRange();
    void groupChat_data();
    void groupChat();
    void emoteLookUp_data();
    void emoteLookUp();
    void emoteCommandsAreSlashCommandsWithOneTrailingSpace();
    void controlNamesAreUniqueAndBoxCommandsFindTheirBox();
};

void TestPaletteCore::delayConversion_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("ticks");

    // clang-format off
    QTest::newRow("zero") << "en_US" << "0" << true << 0;
    // One second is 60 ticks, the factor behind the other accepted rows.
    QTest::newRow("one") << "en_US" << "1" << true << 60;
    QTest::newRow("fraction") << "en_US" << "1.5" << true << 90;
    // 0.125 * 60 is exactly 7.5, a tie, and ties go to the even neighbour: 8 here, but 22 for the
    // 22.5 of the next row. Rounding halves upwards would pass this row and fail that one.
    QTest::newRow("7.5 rounds up to even") << "en_US" << "0.125" << true << 8;
    QTest::newRow("22.5 rounds down to even") << "en_US" << "0.375" << true << 22;
    QTest::newRow("negative") << "en_US" << "-1" << true << -60;
    QTest::newRow("spaces around") << "en_US" << " 2 " << true << 120;
    QTest::newRow("largest whole second") << "en_US" << "546" << true << 32760;
    QTest::newRow("just below the top") << "en_US" << "546.1" << true << 32766;
    // The result has to fit a qint16. 546.2 * 60 is 32772, above 32767, while 546.1 * 60 gives
    // 32766 and still fits.
    QTest::newRow("over the top") << "en_US" << "546.2" << false << 0;
    // -546.13 * 60 is -32767.8, which rounds to -32768, the lowest qint16. The row below gives
    // -32769 and is refused, not clamped or wrapped.
    QTest::newRow("lowest") << "en_US" << "-546.13" << true << -32768;
    QTest::newRow("under the bottom") << "en_US" << "-546.15" << false << 0;
    QTest::newRow("empty") << "en_US" << "" << false << 0;
    QTest::newRow("a word") << "en_US" << "soon" << false << 0;
    QTest::newRow("infinity") << "en_US" << "inf" << false << 0;
    QTest::newRow("not a number") << "en_US" << "nan" << false << 0;
    QTest::newRow("comma locale") << "de_DE" << "1,5" << true << 90;
    // A decimal point is accepted under a comma locale as well, but a comma under en_US is refused
    // rather than read as a decimal or group separator.
    QTest::newRow("point under a comma locale") << "de_DE" << "1.5" << true << 90;
    QTest::newRow("comma under a point locale") << "en_US" << "1,5" << false << 0;
    QTest::newRow("thousands are refused") << "en_US" << "1,000" << false << 0;
    // clang-format on
}

void TestPaletteCore::delayConversion() {
    QFETCH(QString, locale);
    QFETCH(QString, seconds);
    QFETCH(bool, fits);
    QFETCH(int, ticks);

    const std::optional<qint16> result = palette::delayTicks(seconds, QLocale(locale));
    QCOMPARE(result.has_value(), fits);
    // A refused input has no ticks to dereference; the 0 in those rows is a filler that is not
    // compared.
    if (fits) {
        QCOMPARE(*result, ticks);
        QCOMPARE(palette::delayCommand(*result),
                 QStringLiteral("/delay ") + QString::number(ticks));
    }
}

// The message has to name the unit, the largest whole second and an example written with the
// decimal comma of the locale passed in.
void TestPaletteCore::delayRefusalNamesTheRange() {
    const QString text = palette::delayRefusalText(QLocale(QStringLiteral("de_DE")));
    QVERIFY(text.contains(QStringLiteral("seconds")));
    QVERIFY(text.contains(QStringLiteral("546")));
    QVERIFY(text.contains(QStringLiteral("1,5")));
}

void TestPaletteCore::groupChat_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("empty box") << "" << "/g <group name> \"msg\"";
    QTest::newRow("a group") << "Trade" << "/g Trade \"msg\"";
    // The name is not trimmed: one space after /g, the two typed and one before the message make
    // four in a row.
    QTest::newRow("two spaces count as a group") << "  " << "/g    \"msg\"";
    QTest::newRow("spaces and quotes kept") << "my \"crew\" " << "/g my \"crew\"  \"msg\"";
    // clang-format on
}

void TestPaletteCore::groupChat() {
    QFETCH(QString, group);
    QFETCH(QString, line);
    QCOMPARE(palette::groupChatCommand(group), line);
}

void TestPaletteCore::emoteLookUp_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("command");

    // clang-format off
    QTest::newRow("Cross is not Cross Arms") << "Cross" << "/cross ";
    QTest::newRow("Cross Arms") << "Cross Arms" << "/crossarms ";
    QTest::newRow("Strong #3") << "Strong #3" << "/strong3 ";
    // The look-up compares the whole entry exactly, and an entry it does not know yields an empty
    // command instead of an error.
    QTest::newRow("case matters") << "cross" << "";
    QTest::newRow("no selection") << "" << "";
    // clang-format on
}

void TestPaletteCore::emoteLookUp() {
    QFETCH(QString, entry);
    QFETCH(QString, command);
    QCOMPARE(palette::emoteCommand(entry), command);
}

void TestPaletteCore::emoteCommandsAreSlashCommandsWithOneTrailingSpace() {
    QSet<QString> entries;
    for (const palette::Emote& e : palette::emotes()) {
        const QString command = QString::fromLatin1(e.command);
        QVERIFY2(command.startsWith(u'/'), e.entry);
        QVERIFY2(command.endsWith(u' ') && !command.endsWith(QStringLiteral("  ")), e.entry);
        // Commands are looked up by entry text, so two emotes under one entry could not be told
        // apart.
        QVERIFY2(!entries.contains(QString::fromLatin1(e.entry)), e.entry);
        entries.insert(QString::fromLatin1(e.entry));
        QCOMPARE(palette::emoteCommand(QString::fromLatin1(e.entry)), command);
    }
    // Adding or removing an emote means changing this number too.
    QCOMPARE(entries.size(), 60);
}

void TestPaletteCore::controlNamesAreUniqueAndBoxCommandsFindTheirBox() {
    QSet<QString> names;
    for (const palette::Group& group : palette::groups()) {
        // Control names must be unique across the groups, but boxes starts afresh for each group:
        // a command has to find its box in its own group.
        QSet<QString> boxes;
        for (const palette::Control& c : group.controls) {
            QVERIFY2(!names.contains(QString::fromLatin1(c.name)), c.name);
            names.insert(QString::fromLatin1(c.name));
            if (c.kind == palette::Kind::TextBox)
                boxes.insert(QString::fromLatin1(c.name));
        }
        // A second pass, because a command may come before its box in the list.
        for (const palette::Control& c : group.controls) {
            if (c.action == palette::Action::BoxCommand)
                QVERIFY2(boxes.contains(QString::fromLatin1(c.box)), c.name);
        }
    }
}

QTEST_GUILESS_MAIN(TestPaletteCore)
#include "tst_palettecore.moc"
