// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a command by typing: which rows hold every word, and in what order they come.
#include "core/script/commandfilter.h"

#include <QTest>

// Checks three text functions of commandfilter against tables of inputs and expected results. The
// searches all run over one constant list, kRows, whose order is part of the expected results,
// because rows that rank equally keep it. Qt Test calls the function named with _data first, then
// runs the test of the same name once for each table row. The caption and one-line tests need no
// list: each turns one string into another and compares.
class TestCommandFilter : public QObject {
    Q_OBJECT
private slots:
    void filter_data();
    void filter();
    void plainCaption_data();
    void plainCaption();
    void oneLine_data();
    void oneLine();
};

namespace {

// A few rows as the window lists them, in the palette's order.
const QList<commandfilter::Row> kRows = {
    {"Lay Camp", "System Commands", "/camp\r\n", "Logs out safely where you stand."},
    {"Promote", "Org Comm.", "/org promote <target>\r\n", "Raises <target> one rank."},
    {"Demote", "Org Comm.", "/org demote <target>\r\n", "Lowers <target> one rank."},
    {"Heal", "Voice", "/voice heal\r\n", "Your character calls out for healing."},
    {"Heal", "Pet Commands", "/pet heal\r\n", "Makes your healing pet heal you."},
    {"Free Pet", "Pet Commands", "/pet free\r\n", "Frees your pet from its orders."},
    {"Petition GM", "Chat Commands", "/petition <message>\r\n", "Sends <message>."},
    {"Bow", "Emotes", "/bow\r\n", "Your character bows."},
    {"Blow Kiss", "Emotes", "/blowkiss\r\n", "Your character blows a kiss."},
    {"Enter", "", "[ENTER]\r\n", "[ENTER]: said aloud in chat as it stands."},
    {"Create", "Org Comm.", "/org create <name>\r\n", "Founds an organisation named <name>."},
    {"Name", "Org Comm.", "/org name <name>\r\n", "Renames your organisation <name>."},
    {"Say", "Chat Commands", "/say \"msg\"\r\n", "Says msg aloud nearby."},
};

} // namespace

// Each found row as "caption/frame".
void TestCommandFilter::filter_data() {
    // QFETCH finds a column by this name and type, so a rename here must be made in filter() too.
    QTest::addColumn<QString>("typed");
    // The frame is part of each entry because two rows share the caption "Heal".
    QTest::addColumn<QStringList>("found");

    // clang-format off
    QTest::newRow("nothing typed keeps every row") << "" << QStringList{"Lay Camp/System Commands", "Promote/Org Comm.", "Demote/Org Comm.", "Heal/Voice", "Heal/Pet Commands", "Free Pet/Pet Commands", "Petition GM/Chat Commands", "Bow/Emotes", "Blow Kiss/Emotes", "Enter/", "Create/Org Comm.", "Name/Org Comm.", "Say/Chat Commands"};
    QTest::newRow("spaces alone keep every row") << "   " << QStringList{"Lay Camp/System Commands", "Promote/Org Comm.", "Demote/Org Comm.", "Heal/Voice", "Heal/Pet Commands", "Free Pet/Pet Commands", "Petition GM/Chat Commands", "Bow/Emotes", "Blow Kiss/Emotes", "Enter/", "Create/Org Comm.", "Name/Org Comm.", "Say/Chat Commands"};
    QTest::newRow("inside a caption") << "camp" << QStringList{"Lay Camp/System Commands"};
    QTest::newRow("case ignored") << "CaMP" << QStringList{"Lay Camp/System Commands"};
    QTest::newRow("spaces around") << "  camp " << QStringList{"Lay Camp/System Commands"};
    // The caption "Blow Kiss" has a space, so the unbroken word matches only "/blowkiss".
    QTest::newRow("in the text only") << "blowkiss" << QStringList{"Blow Kiss/Emotes"};
    QTest::newRow("in the frame only") << "voice" << QStringList{"Heal/Voice"};
    QTest::newRow("in a placeholder of the text") << "<target>" << QStringList{"Promote/Org Comm.", "Demote/Org Comm."};
    // "Petition GM" stands after both other rows in the list and holds "pet" only as part of a
    // word, yet comes first because its caption starts with it.
    QTest::newRow("caption start comes first") << "pet" << QStringList{"Petition GM/Chat Commands", "Heal/Pet Commands", "Free Pet/Pet Commands"};
    QTest::newRow("caption start of two words") << "lay c" << QStringList{"Lay Camp/System Commands"};
    QTest::newRow("starting rows keep their order") << "heal" << QStringList{"Heal/Voice", "Heal/Pet Commands"};
    // No caption starts with "mote" and no row holds it as a whole word, so the four matches stay
    // in list order.
    QTest::newRow("captions and frames, in order") << "mote" << QStringList{"Promote/Org Comm.", "Demote/Org Comm.", "Bow/Emotes", "Blow Kiss/Emotes"};
    // "Free Pet" has "de" in "orders", but only in its description, which is not searched.
    QTest::newRow("start beats the order") << "de" << QStringList{"Demote/Org Comm."};
    QTest::newRow("every word must be there") << "heal pet" << QStringList{"Heal/Pet Commands"};
    QTest::newRow("words in any order") << "org pro" << QStringList{"Promote/Org Comm."};
    QTest::newRow("words across caption and frame") << "free commands" << QStringList{"Free Pet/Pet Commands"};
    // The empty frame leaves the slash at the end of the expected entry.
    QTest::newRow("a row without a frame") << "enter" << QStringList{"Enter/"};
    QTest::newRow("one word missing") << "heal camp" << QStringList{};
    QTest::newRow("nothing holds it") << "xyz" << QStringList{};
    // "Create" is earlier in the list but holds "name" only inside <name>, so "Name" overtakes it.
    QTest::newRow("a whole caption word before one in a blank") << "org name" << QStringList{"Name/Org Comm.", "Create/Org Comm."};
    QTest::newRow("a whole command word before a part of one") << "org create" << QStringList{"Create/Org Comm."};
    QTest::newRow("a quoted blank is no command word") << "commands msg" << QStringList{"Say/Chat Commands"};
    // The same result as for "org name": the order of the typed words does not change the ranking.
    QTest::newRow("more whole words rank higher") << "name org" << QStringList{"Name/Org Comm.", "Create/Org Comm."};
    // Neither row gains from a whole word here, so "Create" is back in front by list order.
    QTest::newRow("a part of a word is no whole word") << "ame" << QStringList{"Create/Org Comm.", "Name/Org Comm."};
    // "msg" is found in the "Say" row, but that row has no "org", and the "org" rows have no
    // "msg".
    QTest::newRow("a blank to fill is no command word") << "org msg" << QStringList{};
    QTest::newRow("a whole word beats the row order") << "emotes bow" << QStringList{"Bow/Emotes"};
    QTest::newRow("a whole frame-and-caption word ranks over a part") << "pet fre" << QStringList{"Free Pet/Pet Commands"};
    // clang-format on
}

void TestCommandFilter::filter() {
    QFETCH(QString, typed);
    QFETCH(QStringList, found);

    QStringList shown;
    // The filter gives positions in kRows, best match first, so its order is kept in shown.
    for (qsizetype i : commandfilter::filter(kRows, typed))
        shown << kRows[i].caption + u'/' + kRows[i].frame;
    // Comparing whole lists catches a missing row, an extra row and a wrong order alike.
    QCOMPARE(shown, found);
}

void TestCommandFilter::plainCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("plain");

    // clang-format off
    QTest::newRow("no marks") << "Lay Camp" << "Lay Camp";
    QTest::newRow("a doubled ampersand") << "Char && View Dist." << "Char & View Dist.";
    QTest::newRow("an access key") << "&Open" << "Open";
    QTest::newRow("a lone one at the end") << "Save&" << "Save";
    // The first two make one literal ampersand; the third marks the "b" and is dropped.
    QTest::newRow("three in a row") << "a&&&b" << "a&b";
    // clang-format on
}

void TestCommandFilter::plainCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, plain);
    QCOMPARE(commandfilter::plainCaption(caption), plain);
}

void TestCommandFilter::oneLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("a command line") << "/camp\r\n" << "/camp";
    // Only line ends are trimmed, so the space at the end stays.
    QTest::newRow("an inline token") << "%m " << "%m ";
    // The line end between the commands shows as a return symbol with a space on each side, while
    // the last one disappears.
    QTest::newRow("two lines") << "/a\r\n/b\r\n" << QString::fromUtf16(u"/a \u23CE /b");
    // Each control character becomes its visible picture, 0x2400 higher: 0x10 gives U+2410 and
    // 0x17 gives U+2417.
    QTest::newRow("a colour code") << QString::fromUtf16(u"\x10\x17") << QString::fromUtf16(u"\u2410\u2417");
    QTest::newRow("nothing") << "" << "";
    // clang-format on
}

void TestCommandFilter::oneLine() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(commandfilter::oneLine(text), line);
}

// Supplies main() without creating an application object, which these string and list checks do
// not need.
QTEST_APPLESS_MAIN(TestCommandFilter)
#include "tst_commandfilter.moc"
