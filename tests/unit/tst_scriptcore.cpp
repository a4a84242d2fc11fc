// SPDX-License-Identifier: GPL-3.0-or-later
// The pure logic under the script box: insertion forms, the document-to-script mapping, the
// Windows-1252 code page, the Help menu's texts and where Help finds the user guide.
#include "core/game/codepage.h"
#include "core/game/insertion.h"
#include "core/script/scripttext.h"
#include "editor/helptexts.h"
#include "support/files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Picks in insertionForms() the insertion function a row is passed to, so one table serves all
// three. A row's pet name is read for PetNameAware alone; the other rows leave it empty.
enum class Form { CommandLine, InlineToken, PetNameAware };

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data for its rows. The two names must stay in step, or QFETCH finds no data.
class TestScriptCore : public QObject {
    Q_OBJECT
private slots:
    void insertionForms_data();
    void insertionForms();
    void documentTextBecomesScript_data();
    void documentTextBecomesScript();
    void plainQuotesAndDashes_data();
    void plainQuotesAndDashes();
    void codePageRoundTripsEveryByte();
    void codePageMapsHighBytes_data();
    void codePageMapsHighBytes();
    void codePageWritesUnknownCharactersAsQuestionMark();
    void aboutAndHelpTexts();
    void helpFindsTheGuideThatCameWithTheProgram_data();
    void helpFindsTheGuideThatCameWithTheProgram();
};

void TestScriptCore::insertionForms_data() {
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("petName");
    QTest::addColumn<QString>("expected");

    using F = Form;
    // clang-format off
    QTest::newRow("command line keeps its trailing space") << F::CommandLine << "/afk " << "" << "/afk \r\n";
    QTest::newRow("command line with inner quotes") << F::CommandLine << "/say \"msg\"" << "" << "/say \"msg\"\r\n";
    QTest::newRow("inline token has no line end") << F::InlineToken << "%1 " << "" << "%1 ";
    QTest::newRow("pet command for every pet") << F::PetNameAware << "attack" << "" << "/pet attack\r\n";
    // The name goes between /pet and the command: "attack" for "Rex" becomes /pet Rex attack. An
    // empty name leaves its place out and adds no second space.
    QTest::newRow("pet command for a named pet") << F::PetNameAware << "attack" << "Rex" << "/pet Rex attack\r\n";
    QTest::newRow("pet name with a space is quoted") << F::PetNameAware << "follow" << "Big Rex" << "/pet \"Big Rex\" follow\r\n";
    QTest::newRow("pet name with a tab is quoted") << F::PetNameAware << "follow" << "Big\tRex" << "/pet \"Big\tRex\" follow\r\n";
    QTest::newRow("a name quoted by hand stays") << F::PetNameAware << "follow" << "\"Big Rex\"" << "/pet \"Big Rex\" follow\r\n";
    // A quote at the start alone does not count as quoted by hand. The name is wrapped whole, its
    // own quote included, so two quotes stand before Big and one after Rex.
    QTest::newRow("a quote on one side only") << F::PetNameAware << "follow" << "\"Big Rex" << "/pet \"\"Big Rex\" follow\r\n";
    // Names are not trimmed: only an empty name means every pet, and a single space is quoted like
    // other names that hold a space.
    QTest::newRow("a lone space is a name") << F::PetNameAware << "attack" << " " << "/pet \" \" attack\r\n";
    QTest::newRow("pet chat ends in its quote") << F::PetNameAware << "chat \"msg\"" << "" << "/pet chat \"msg\"\r\n";
    // clang-format on
}

void TestScriptCore::insertionForms() {
    QFETCH(Form, form);
    QFETCH(QString, text);
    QFETCH(QString, petName);
    QFETCH(QString, expected);
    // petNameAware() takes the name first and the command second, the reverse of the table's
    // columns. Both are strings, so a swap would still compile.
    const QString actual = form == Form::CommandLine   ? insertion::commandLine(text)
                           : form == Form::InlineToken ? insertion::inlineToken(text)
                                                       : insertion::petNameAware(petName, text);
    QCOMPARE(actual, expected);
}

void TestScriptCore::documentTextBecomesScript_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("script");

    // clang-format off
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one line") << "/afk " << "/afk ";
    // Each paragraph separator becomes CR LF, the last one too: two separators give two line ends.
    // Text without a separator gets no line end added.
    QTest::newRow("paragraphs") << QStringView(u"a\u2029b\u2029").toString() << "a\r\nb\r\n";
    QTest::newRow("line separator") << QStringView(u"a\u2028b").toString() << "a\r\nb";
    // The no-break space has to survive here, where QTextDocument::toPlainText() would make it a
    // plain space. Vertical tab and form feed are not taken for line ends either.
    QTest::newRow("controls and no-break space kept") << QStringView(u"\x10\x17x\u00a0\t\x0b\x0c").toString() << QStringView(u"\x10\x17x\u00a0\t\x0b\x0c").toString();
    // clang-format on
}

void TestScriptCore::documentTextBecomesScript() {
    QFETCH(QString, raw);
    QFETCH(QString, script);
    QCOMPARE(scripttext::fromDocumentText(raw), script);
}

void TestScriptCore::plainQuotesAndDashes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");

    // clang-format off
    QTest::newRow("quotation marks") << u"\u201Chi\u201D \u2018yo\u2019 \u201Elow\u201C \u201Ait\u201B"_qs << "\"hi\" 'yo' \"low\" 'it'";
    // The text can grow, so positions in it do not carry over: an em dash gives two hyphens and an
    // ellipsis three full stops, and these ten characters become thirteen.
    QTest::newRow("dashes and an ellipsis") << u"a \u2013 b \u2014 c\u2026"_qs << "a - b -- c...";
    QTest::newRow("a no-break space") << u"a\u00A0b"_qs << "a b";
    // The check mark has no byte in Windows-1252 and still stays: replacing such characters is
    // left to codepage::fromUnicode().
    QTest::newRow("everything else stays") << u"caf\u00e9 \u20AC \u2713 \x10\x17Rex \"x\""_qs << u"caf\u00e9 \u20AC \u2713 \x10\x17Rex \"x\""_qs;
    // clang-format on
}

void TestScriptCore::plainQuotesAndDashes() {
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(scripttext::plainQuotesAndDashes(text), plain);
}

void TestScriptCore::codePageRoundTripsEveryByte() {
    QByteArray all;
    // The counter is an int because an unsigned byte would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = codepage::toUnicode(all);
    // One character for each byte, the zero byte included. Together with the way back below, this
    // shows that no two bytes share a character.
    QCOMPARE(text.size(), 256);
    QCOMPARE(codepage::fromUnicode(text), all);
}

void TestScriptCore::codePageMapsHighBytes_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("euro") << 0x80 << 0x20AC;
    // A byte without a character in the code page becomes the control character of the same
    // number. That keeps it distinct, so the round trip of all 256 bytes can hold.
    QTest::newRow("unassigned 0x81") << 0x81 << 0x0081;
    QTest::newRow("left double quote") << 0x93 << 0x201C;
    QTest::newRow("unassigned 0x9D") << 0x9D << 0x009D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("colour code lead") << 0x10 << 0x0010;
}

void TestScriptCore::codePageMapsHighBytes() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QByteArray one(1, static_cast<char>(byte));
    QCOMPARE(codepage::toUnicode(one), QString(QChar(unicode)));
}

void TestScriptCore::codePageWritesUnknownCharactersAsQuestionMark() {
    // U+0080 has no byte, since 0x80 stands for the euro sign, so it becomes a question mark as
    // the Chinese character does. U+0081 differs: it is what byte 0x81 decodes to.
    QCOMPARE(codepage::fromUnicode(u"a\u4e2db\u0080"), QByteArray("a?b?"));
}

void TestScriptCore::aboutAndHelpTexts() {
    const QStringList lines =
        helptexts::aboutText(QStringLiteral("v.03")).split(QStringLiteral("\r\n"));
    // Splitting at CR LF checks the line ends as well: a lone LF would leave two lines in one
    // entry.
    QCOMPARE(lines, QStringList({"Orlenza", "Version: v.03", "Programmed by: Bramwick",
                                 "For more info or on how to contact me see Homepage."}));

    const QString help = helptexts::helpText();
    QVERIFY(help.startsWith(u"Go to http://"));
    QVERIFY(help.endsWith(u"/Orlenza/index.htm for more info."));

    // With a guide on this computer, the same sentence, then the guide's place.
    const QString guide = QStringLiteral("/usr/share/doc/orlenza/user-guide.html");
    QCOMPARE(
        helptexts::helpText(QStringLiteral("http://home"), guide).split(QStringLiteral("\r\n")),
        QStringList({"Go to http://home for more info.", "",
                     "The user guide is on this computer too:", QDir::toNativeSeparators(guide)}));
}

void TestScriptCore::helpFindsTheGuideThatCameWithTheProgram_data() {
    QTest::addColumn<QString>("program"); // the program's folder
    QTest::addColumn<QString>("guide");   // where the guide is; empty: nowhere
    QTest::addColumn<QString>("found");

    // clang-format off
    QTest::newRow("beside Orlenza.exe") << "Orlenza" << "Orlenza/user-guide.html" << "Orlenza/user-guide.html";
    QTest::newRow("the Debian package's") << "usr/bin" << "usr/share/doc/orlenza/user-guide.html" << "usr/share/doc/orlenza/user-guide.html";
    QTest::newRow("none") << "usr/bin" << "" << "";
    QTest::newRow("another program's") << "usr/bin" << "usr/share/doc/other/user-guide.html" << "";
    // The slash at the end makes the test create a folder with the guide's name, which must not
    // pass for the guide.
    QTest::newRow("a folder by its name") << "usr/bin" << "usr/share/doc/orlenza/user-guide.html/" << "";
    // clang-format on
}

void TestScriptCore::helpFindsTheGuideThatCameWithTheProgram() {
    QFETCH(QString, program);
    QFETCH(QString, guide);
    QFETCH(QString, found);

    // Each row gets its own root, removed at the end of the function, so a guide made for one row
    // is not there for the next.
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath(program)));
    if (guide.endsWith(u'/'))
        QVERIFY(QDir().mkpath(root.filePath(guide)));
    else if (!guide.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(root.filePath(guide)).path()));
        writeFile(root.filePath(guide), "<!DOCTYPE html>");
    }
    // An empty name is not passed to filePath(), which would give the root folder instead of no
    // path. The comparison is exact, so a guide found from usr/bin must come back without ".." in
    // its path.
    QCOMPARE(helptexts::localGuide(root.filePath(program)),
             found.isEmpty() ? QString() : QDir(root.path()).filePath(found));
}

QTEST_GUILESS_MAIN(TestScriptCore)
#include "tst_scriptcore.moc"
