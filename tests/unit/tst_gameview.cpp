// SPDX-License-Identifier: GPL-3.0-or-later
// What the game makes of a script, without any window: the command that runs it, the bytes a save
// writes against the game's limit, the names the game keeps for itself, and the figures kept up
// to date line by line.
#include "core/game/scriptmarks.h"
#include "core/script/gameview.h"
#include "core/script/scriptfile.h"

#include <QRandomGenerator>
#include <QTest>

using namespace gameview;

// Holds the texts and numbers shown about a script against tables of expected results, and the
// running tally against a fresh count. Most slots pass one row to one function and compare the
// answer, so they share no state and can run in any order. The byte counts are tied to what
// scriptfile::encode really writes, so a change to saving that the counting does not follow fails
// here. The tally tests feed it figures line by line, as an editor would, and then compare its
// totals with those of the whole script.
class TestGameView : public QObject {
    Q_OBJECT
private slots:
    void runText_data();
    void runText();
    void savedBytesAreWhatSaveWrites_data();
    void savedBytesAreWhatSaveWrites();
    void sizeAgainstTheLimit_data();
    void sizeAgainstTheLimit();
    void numbersFollowTheLocale_data();
    void numbersFollowTheLocale();
    void namesTheGameKeeps_data();
    void namesTheGameKeeps();
    void nameWarnings_data();
    void nameWarnings();
    void blankTexts_data();
    void blankTexts();
    void unshowableWarnings_data();
    void unshowableWarnings();
    void tallyFollowsChangedLines();
    void tallyCountsTheFilesLineEnds_data();
    void tallyCountsTheFilesLineEnds();
};

void TestGameView::runText_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text");

    const QString scripts = QStringLiteral("/games/AO/Scripts/");
    // clang-format off
    QTest::newRow("with .txt") << "/games/AO/Scripts/hello.txt" << false << scripts << "Run in game: /hello.txt";
    QTest::newRow("no extension") << "/games/AO/Scripts/buffs" << false << scripts << "Run in game: /buffs";
    QTest::newRow("mixed case kept") << "/games/AO/Scripts/Heal.TXT" << false << scripts << "Run in game: /Heal.TXT";
    QTest::newRow("spaces kept") << "/games/AO/Scripts/my buffs.txt" << false << scripts << "Run in game: /my buffs.txt";
    // The folder may come with or without its last separator, and the next row adds a "." part;
    // neither may change the answer.
    QTest::newRow("folder without its separator") << "/games/AO/Scripts/hello.txt" << false << "/games/AO/Scripts" << "Run in game: /hello.txt";
    QTest::newRow("folder written with dots") << "/games/AO/Scripts/hello.txt" << false << "/games/AO/./Scripts/" << "Run in game: /hello.txt";
    QTest::newRow("outside the folder") << "/home/me/hello.txt" << false << scripts << "Not in the Scripts folder: save it there to run it in game";
    // Below the Scripts folder the command is the path from there, with backslashes between its
    // parts whatever the system uses.
    QTest::newRow("a folder below it: its path") << "/games/AO/Scripts/old/hello.txt" << false << scripts << "Run in game: /old\\hello.txt";
    QTest::newRow("two folders below it") << "/games/AO/Scripts/AOU_mod/Dance/dance" << false << scripts << "Run in game: /AOU_mod\\Dance\\dance";
    QTest::newRow("a name the chat cannot type") << "/games/AO/Scripts/\u043F\u0440\u0438.txt" << false << scripts << "Cannot be run in game: the chat cannot type its name";
    // These quotes exist in Windows-1252 but not in Latin-1, and typing in the chat needs Latin-1.
    // That a name can be saved in the code page is therefore not enough.
    QTest::newRow("a name with Windows-1252's own quotes") << "/games/AO/Scripts/\u201Chi\u201D.txt" << false << scripts << "Cannot be run in game: the chat cannot type its name";
    QTest::newRow("Latin-1 letters can be typed") << "/games/AO/Scripts/caf\u00e9.txt" << false << scripts << "Run in game: /caf\u00e9.txt";
    // Scripts2 begins with the same letters as Scripts, so comparing prefixes without the
    // separator would wrongly take this file as inside.
    QTest::newRow("a folder beside it") << "/games/AO/Scripts2/hello.txt" << false << scripts << "Not in the Scripts folder: save it there to run it in game";
    QTest::newRow("folder not known") << "/home/me/hello.txt" << false << "" << "Set the game folder in Tools > Preferences to run it in game";
    // An unknown folder is reported ahead of the missing name: advice to save in the Scripts
    // folder would be no use yet.
    QTest::newRow("untitled, folder not known") << "" << true << "" << "Set the game folder in Tools > Preferences to run it in game";
#ifdef Q_OS_WIN
    QTest::newRow("Windows separators and another case") << "C:/AO/Scripts/hello.txt" << false << "c:\\ao\\scripts\\" << "Run in game: /hello.txt";
#endif
    QTest::newRow("untitled") << "" << true << scripts << "Save it in the Scripts folder to run it in game";
    // Untitled outranks the file path, even where that path lies in the Scripts folder.
    QTest::newRow("untitled, a file chosen before") << "/games/AO/Scripts/hello.txt" << true << scripts << "Save it in the Scripts folder to run it in game";
    // clang-format on
}

void TestGameView::runText() {
    QFETCH(QString, file);
    QFETCH(bool, untitled);
    QFETCH(QString, folder);
    QFETCH(QString, text);
    // Qualified because the slot has the same name and would hide the function that the using
    // directive brings in.
    QCOMPARE(gameview::runText(file, untitled, folder), text);
}

void TestGameView::savedBytesAreWhatSaveWrites_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<qsizetype>("bytes");

    // One character outside the basic plane, held as two QChars, so counting QChars would give one
    // byte too many.
    const QString smile = QString::fromUtf16(u"\U0001F600");
    // clang-format off
    QTest::newRow("empty: the final line end") << "" << qsizetype(2);
    QTest::newRow("one line") << "/afk " << qsizetype(7);
    // 7 for the first line with its end, 10 for the second and 2 for its end make 19. Save still
    // adds a final CR LF, hence 21.
    QTest::newRow("CR LF ends") << "/afk \r\n/say \"msg\"\r\n" << qsizetype(21);
    // The euro sign has a place in the code page, so the six characters take one byte each, and
    // the final line end adds 2.
    QTest::newRow("code page letters") << "caf\u00e9 \u20ac" << qsizetype(8);
    QTest::newRow("colour codes") << "\x10\x05Rex\x11" << qsizetype(8);
    QTest::newRow("outside the code page: one byte") << "\u0416\u4e2d" << qsizetype(4);
    // The pair is saved as a single byte: 3 for the text and 2 for the line end.
    QTest::newRow("a surrogate pair: one byte") << "a" + smile + "b" << qsizetype(5);
    QTest::newRow("a lone surrogate: one byte") << QString(QChar(0xD800)) + "x" << qsizetype(4);
    // The longest script that fits: the final CR LF brings it to exactly 4,096.
    QTest::newRow("4,094 characters") << QString(4094, u'x') << qsizetype(4096);
    // clang-format on
}

// The count is the size of what Save encodes; for the script box's own text, paragraph and line
// separators count as the CR LF they are saved as.
void TestGameView::savedBytesAreWhatSaveWrites() {
    QFETCH(QString, script);
    QFETCH(qsizetype, bytes);
    QCOMPARE(savedBytes(script), bytes);
    // Checks the count against the real output, so the numbers in the table cannot agree with a
    // wrong count by themselves.
    QCOMPARE(savedBytes(script), scriptfile::encode(script).bytes.size());

    QString inDocument = script;
    inDocument.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
    // textBytes leaves out the final line end, so 2 is added. In the row of CR LF ends, the 15
    // characters of text and two separators at 2 bytes each give 19, and 21 with the final end.
    QCOMPARE(textBytes(inDocument) + 2, bytes);
    // A line separator must count the same as a paragraph separator, so the same sum is expected
    // again.
    inDocument.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    QCOMPARE(textBytes(inDocument) + 2, bytes);
}

void TestGameView::sizeAgainstTheLimit_data() {
    QTest::addColumn<qsizetype>("characters");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");

    // clang-format off
    QTest::newRow("4,095 bytes") << qsizetype(4093) << "4,095 / 4,096 bytes" << "";
    // The limit itself still loads, so the warning starts one byte later, in the next row.
    QTest::newRow("4,096 bytes") << qsizetype(4094) << "4,096 / 4,096 bytes" << "";
    QTest::newRow("4,097 bytes") << qsizetype(4095) << "4,097 / 4,096 bytes" << "The game loads scripts of up to 4,096 bytes; this one has 4,097.";
    QTest::newRow("5,012 bytes") << qsizetype(5010) << "5,012 / 4,096 bytes" << "The game loads scripts of up to 4,096 bytes; this one has 5,012.";
    // clang-format on
}

void TestGameView::sizeAgainstTheLimit() {
    QFETCH(qsizetype, characters);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    // Lines of 8 characters and CR LF, the last one cut to length.
    QString script;
    while (script.size() < characters)
        script += QStringLiteral("/afk me\r\n");
    // The loop may overshoot, and the cut brings the script to the exact length: for 4,093 it
    // stops at 4,095 and the last CR LF goes. Saving then adds 2 bytes to each length in the
    // table.
    script.truncate(characters);
    const qsizetype bytes = savedBytes(script);
    // A fixed locale keeps the expected commas independent of the settings of the machine.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(sizeText(bytes, english), text);
    QCOMPARE(sizeWarning(bytes, english), warning);
}

void TestGameView::numbersFollowTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "1,234 / 4,096 bytes";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "1.234 / 4.096 bytes";
    // French groups digits with a narrow no-break space, not a plain one.
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "1\u202f234 / 4\u202f096 bytes";
    // The C locale leaves out group separators by default, so sizeText has to ask for them.
    QTest::newRow("C groups too") << QLocale::c() << "1,234 / 4,096 bytes";
    // clang-format on
}

void TestGameView::numbersFollowTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(sizeText(1234, locale), text);
}

void TestGameView::namesTheGameKeeps_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("command"); // empty: no clash
    QTest::addColumn<bool>("emote");

    // clang-format off
    QTest::newRow("bow") << "bow" << "/bow" << true;
    // Case does not matter in the match, and the command is reported in small letters however the
    // name was typed.
    QTest::newRow("Bow") << "Bow" << "/bow" << true;
    QTest::newRow("BOW") << "BOW" << "/bow" << true;
    QTest::newRow("afk") << "afk" << "/afk" << false;
    // The extension is part of what is typed, so /bow.txt is another word than /bow and does not
    // clash.
    QTest::newRow("bow.txt") << "bow.txt" << "" << false;
    QTest::newRow("hello") << "hello" << "" << false;
    QTest::newRow("pet: the pet commands") << "pet" << "/pet" << false;
    QTest::newRow("g: group chat") << "g" << "/g" << false;
    QTest::newRow("delay") << "delay" << "/delay" << false;
    QTest::newRow("org") << "org" << "/org" << false;
    QTest::newRow("viewdist: a box's command") << "viewdist" << "/viewdist" << false;
    QTest::newRow("laugh-b: an emote with a dash") << "Laugh-B" << "/laugh-b" << true;
    QTest::newRow("cc: the buddy list's command") << "cc" << "/cc" << false;
    QTest::newRow("tell") << "tell" << "/tell" << false;
    QTest::newRow("fishsize: an emote's own name") << "fishsize" << "/fishsize" << true;
    QTest::newRow("ftsize: no emote of the game") << "ftsize" << "" << false;
    // The whole name has to match; letters found inside a longer command are no clash.
    QTest::newRow("a word inside a command") << "ranks" << "" << false;
    QTest::newRow("empty") << "" << "" << false;
    // clang-format on
}

void TestGameView::namesTheGameKeeps() {
    QFETCH(QString, name);
    QFETCH(QString, command);
    QFETCH(bool, emote);
    const std::optional<Clash> clash = clashOf(name);
    // An empty command in the table means that no clash is expected. The emote column is then not
    // looked at, as there is nothing to compare it with.
    QCOMPARE(clash.has_value(), !command.isEmpty());
    if (clash) {
        QCOMPARE(clash->command, command);
        QCOMPARE(clash->emote, emote);
    }
}

void TestGameView::nameWarnings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");

    const QString spaces = QStringLiteral("The game takes the first word as the script's name, so "
                                          "this one cannot be run. Choose a name without spaces.");
    // clang-format off
    QTest::newRow("an emote") << "bow" << "`/bow` is a game emote: the game runs the emote, not this script. Choose another name.";
    QTest::newRow("a command") << "Afk" << "`/afk` is a game command: the game runs the command, not this script. Choose another name.";
    QTest::newRow("a space") << "my buffs.txt" << spaces;
    QTest::newRow("a tab") << "my\tbuffs" << spaces;
    // The blank is reported before any clash, although the first word is an emote.
    QTest::newRow("a space around a game word") << "bow " << spaces;
    QTest::newRow("a name of its own") << "hello.txt" << "";
    // The clash is sought for the whole path as typed, not for its last part, so bow is free
    // inside a folder.
    QTest::newRow("a path below the folder") << "dances\\bow" << "";
    // A blank anywhere in the path ends the first word, so one in a folder's name is as bad as one
    // in the file's.
    QTest::newRow("a blank in a folder's name") << "my dances\\waltz.txt" << spaces;
    QTest::newRow("a name the chat cannot type") << "\u043F\u0440\u0438\u0432\u0435\u0442.txt" << "The game's chat cannot type the name \u043F\u0440\u0438\u0432\u0435\u0442.txt, so this script cannot be run. Choose a name of Latin letters, digits and signs.";
    QTest::newRow("a command of the whole game") << "option" << "`/option` is a game command: the game runs the command, not this script. Choose another name.";
    QTest::newRow("one of the ten emotes after the list's sixty") << "KissHigh" << "`/kisshigh` is a game emote: the game runs the emote, not this script. Choose another name.";
    // clang-format on
}

void TestGameView::nameWarnings() {
    QFETCH(QString, name);
    QFETCH(QString, warning);
    QCOMPARE(nameWarning(name), warning);
}

void TestGameView::blankTexts_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("blanks");
    QTest::addColumn<QString>("saved");

    // clang-format off
    QTest::newRow("none") << "/afk " << "" << "";
    QTest::newRow("one") << "/say \"msg\"" << "1 blank" << "Saved with 1 blank left";
    QTest::newRow("two") << "/say <name> \"msg\"" << "2 blanks" << "Saved with 2 blanks left";
    // Only the whole word msg between its quotes is a blank to fill in, not a longer word that
    // starts with it.
    QTest::newRow("a word that holds msg") << "/say msgs" << "" << "";
    // clang-format on
}

void TestGameView::blankTexts() {
    QFETCH(QString, line);
    QFETCH(QString, blanks);
    QFETCH(QString, saved);
    const LineFigures figures = figuresOf(line);
    // The size can stand in for the bytes because these lines are plain ASCII. It also shows that
    // the figures of a line leave out its line end.
    QCOMPARE(figures.bytes, line.size());
    QCOMPARE(blanksText(figures.blanks), blanks);
    QCOMPARE(savedWithBlanksText(figures.blanks), saved);
}

void TestGameView::unshowableWarnings_data() {
    QTest::addColumn<qsizetype>("characters");
    QTest::addColumn<qsizetype>("replaced");
    QTest::addColumn<QString>("warning");

    // Expected only where some characters are not replaced on saving.
    const QString plain = QStringLiteral(" Edit > Plain Quotes and Dashes writes plain ones for "
                                         "quotes and dashes.");
    // clang-format off
    QTest::newRow("none") << qsizetype(0) << qsizetype(0) << "";
    QTest::newRow("one saved as ?") << qsizetype(1) << qsizetype(1) << "1 character the game shows as ?: its 8-bit character set has no place for it, and Save writes \"?\" instead.";
    QTest::newRow("all saved as ?") << qsizetype(7) << qsizetype(7) << "7 characters the game shows as ?: its 8-bit character set has no place for them, and Save writes \"?\" instead.";
    QTest::newRow("one shown as \u00BF") << qsizetype(1) << qsizetype(0) << u"1 character the game shows as \u00BF: its chat shows Latin-1 characters alone."_qs + plain;
    QTest::newRow("all shown as \u00BF") << qsizetype(3) << qsizetype(0) << u"3 characters the game shows as \u00BF: its chat shows Latin-1 characters alone."_qs + plain;
    QTest::newRow("both") << qsizetype(5) << qsizetype(2) << u"5 characters the game cannot show: 2 as ?, which Save writes instead, and 3 as \u00BF, as its chat shows Latin-1 characters alone."_qs + plain;
    // clang-format on
}

void TestGameView::unshowableWarnings() {
    QFETCH(qsizetype, characters);
    QFETCH(qsizetype, replaced);
    QFETCH(QString, warning);
    QCOMPARE(unshowableWarning(characters, replaced), warning);
}

// Random replacements of runs of lines, as edits make them, leave the same figures as counting
// the whole script afresh.
void TestGameView::tallyFollowsChangedLines() {
    // Each kind moves other figures: blanks, a line separator within a line, quotes that the code
    // page has but Latin-1 lacks, and characters outside both, one of them a surrogate pair.
    const QStringList kinds = {QStringLiteral(""),
                               QStringLiteral("/afk "),
                               QStringLiteral("/say \"msg\""),
                               QStringLiteral("/w <name> \"msg\""),
                               QStringLiteral("caf\u00e9\u2028x \u201Cquoted\u201D"),
                               QStringLiteral("ok \u2713 \u041F\u0440\u0438 \U0001F600")};
    // A fixed seed gives the same edits on each run, so a failure can be repeated.
    QRandomGenerator random(24);
    ScriptTally tally;
    QCOMPARE(tally.bytes(), 2);
    // A new tally stands for one empty line, whose final line end makes the 2 bytes just checked.
    // The list it is compared with has to start the same way.
    QStringList lines{QString()};
    for (int step = 0; step < 2000; ++step) {
        const qsizetype first = random.bounded(lines.size());
        // Between one and three lines, but never past the end: with 5 lines and first at 4, the
        // smaller of 3 and 1 leaves exactly one to remove.
        const qsizetype removed = 1 + random.bounded(std::min<qsizetype>(3, lines.size() - first));
        std::vector<LineFigures> added;
        QStringList newLines;
        // At least one line is added for each run removed, so the script never falls below one
        // line and first always has a range to be drawn from.
        for (int i = 1 + random.bounded(3); i > 0; --i) {
            newLines << kinds.at(random.bounded(kinds.size()));
            added.push_back(figuresOf(newLines.last()));
        }
        tally.replace(first, removed, added);
        lines.remove(first, removed);
        for (qsizetype i = 0; i < newLines.size(); ++i)
            lines.insert(first + i, newLines.at(i));

        // A line separator stays inside one entry of the list but is saved as a line end. It adds
        // to the bytes and not to the count of lines.
        const QString script = lines.join(QStringLiteral("\r\n"))
                                   .replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        // Summed over the lines, each counted afresh, which shows whether the tally subtracted the
        // right old figures.
        qsizetype blanks = 0;
        for (const QString& line : lines)
            blanks += figuresOf(line).blanks;
        QCOMPARE(tally.lines(), lines.size());
        QCOMPARE(tally.bytes(), savedBytes(script));
        QCOMPARE(tally.blanks(), blanks);
        QCOMPARE(tally.unshowable(), scriptmarks::unshowableCount(script).all);
        QCOMPARE(tally.replaced(), scriptmarks::unshowableCount(script).savedAsQuestionMark);
    }
}

void TestGameView::tallyCountsTheFilesLineEnds_data() {
    QTest::addColumn<QByteArray>("file");

    // clang-format off
    QTest::newRow("CR LF, a final one") << QByteArray("/say a\r\n/bow\r\n");
    QTest::newRow("LF, a final one") << QByteArray("/say a\n/bow\n\n");
    // 6 and 4 bytes of text with one LF between them make 11; a line end counted after the last
    // line would give 12.
    QTest::newRow("LF, none after the last line") << QByteArray("/say a\n/bow");
    QTest::newRow("one line, no line end") << QByteArray("/say a");
    QTest::newRow("lone CRs") << QByteArray("/say a\r/bow\r");
    // clang-format on
}

// The bytes counted are the bytes Save writes back: the file's own.
void TestGameView::tallyCountsTheFilesLineEnds() {
    QFETCH(QByteArray, file);
    const QString script = scriptfile::decode(file);
    // Read from the raw bytes: the decoded script has CR LF between its lines whatever the file
    // had, so the kind of line end can no longer be told from it.
    const scriptfile::LineEnds ends = scriptfile::LineEnds::of(file);
    std::vector<LineFigures> lines;
    for (const QString& line : script.split(QStringLiteral("\r\n")))
        lines.push_back(figuresOf(line));
    ScriptTally tally;
    // The size of one line end and whether the last line has one are all the tally needs: two
    // lines with LF and a final one count 2 bytes beyond their text, with CR LF 4.
    tally.setLineEnds(ends.lineEnd().size(), ends.afterLast());
    // Replaces everything the new tally starts with; adding the lines beside its first empty line
    // would count one line end too many.
    tally.replace(0, tally.lines(), lines);
    QCOMPARE(tally.bytes(), file.size());
    // Closes the circle: the size shown is right only if writing with these line ends gives the
    // file back byte for byte.
    QCOMPARE(scriptfile::encode(script, ends).bytes, file);
}

QTEST_GUILESS_MAIN(TestGameView)
#include "tst_gameview.moc"
