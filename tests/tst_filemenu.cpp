// The File menu and Edit Clear as the player uses them: which file Save writes after each
// command, the caption, what New empties, and failures that leave everything as it was.
#include "editor/frmscript1.h"
#include "editor/scriptbox.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Kind = ScriptedDialogs::Kind;

} // namespace

// Drives the window through its menu actions, with the dialogs answered from queues, and checks
// the files on disk, the caption and the messages. The fixture supplies the window, the dialogs
// and helpers such as child(), type() and click(). QObject has to stay the first base, as moc
// requires.
class TestFileMenu : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row, so a row starts with a new game
    // folder and window and sees nothing of the row before.
    void init();
    void cleanup();

    void whatSaveWrites_data();
    void whatSaveWrites();
    void dialogsStartInTheGamesScriptsFolder();
    void dialogsStartAtHomeWithoutAGamePath();
    void everyByteSurvivesOpenAndSave();
    void largeScriptSurvivesOpenAndSave_data();
    void largeScriptSurvivesOpenAndSave();
    void failuresAreReportedAndChangeNothing_data();
    void failuresAreReportedAndChangeNothing();
    void charactersWithoutAByteAreCounted();
    void newEmptiesTheScriptAndTheBoxes();
    void clearEmptiesOnlyTheScript();

private:
    // trigger() runs the command before it returns, so any answer a dialog will need must be
    // queued before this call.
    void menu(const char* name) const { child<QAction>(QLatin1StringView(name))->trigger(); }
    // Gives a full path in the game's Scripts folder without checking that it exists; a name may
    // hold a subfolder, as "nowhere/b.txt" does.
    QString file(const QString& name) const { return game_->filePath("Scripts/" + name); }
    // Runs a command such as "open a.txt", "saveas b.txt", "open" (cancelled), "new", "clear".
    void run(const QString& step);

    // Held by pointer so that init() can replace it for the next row; destroying it removes the
    // folder and the files in it.
    std::unique_ptr<QTemporaryDir> game_;
};

void TestFileMenu::init() {
    game_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(game_->path()).mkdir(QStringLiteral("Scripts")));
    // Together with the Scripts folder this makes the temporary folder look like a game install.
    // It has to be there before the window starts with its path.
    writeFile(game_->filePath(QStringLiteral("Anarchy.exe")), "game");
    writeFile(file(QStringLiteral("a.txt")), "/afk \r\n");
    startWindow(game_->path() + u'/');
}

void TestFileMenu::cleanup() {
    // The window goes before the folder it was working in is removed.
    stopWindow();
    game_.reset();
}

// Splits the step at its first space: "open a.txt" gives the command "open" and the name "a.txt",
// while "open" alone gives an empty name. Because the name is the whole rest of the step, it may
// hold spaces itself.
void TestFileMenu::run(const QString& step) {
    const QString command = step.section(u' ', 0, 0);
    const QString name = step.section(u' ', 1);
    // Queued before the menu command, which shows its dialog at once. An empty string stands for
    // Cancel; "new" and "clear" queue nothing, so a file dialog they opened would count as
    // unanswered.
    if (command == u"open" || command == u"saveas")
        dialogs->files.enqueue(name.isEmpty() ? QString() : file(name));
    if (command == u"open")
        menu("mnuOpen");
    else if (command == u"saveas")
        menu("mnuSaveAs");
    else if (command == u"new")
        menu("mnuNew");
    else if (command == u"clear")
        menu("mnuClear");
    else
        QFAIL(qPrintable("unknown step " + step));
}

void TestFileMenu::whatSaveWrites_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("saveWrites"); // empty: Save asks where, as Save As does

    QTest::newRow("start-up") << QStringList{} << true << "Orlenza"
                              << "";
    // New lets go of the file: a later Save must ask for a name and leave a.txt alone.
    QTest::newRow("New after Open") << QStringList{"open a.txt", "new"} << true << "Orlenza"
                                    << "";
    QTest::newRow("Open") << QStringList{"open a.txt"} << false << "Orlenza - a.txt"
                          << "a.txt";
    QTest::newRow("Save As") << QStringList{"saveas b.txt"} << false << "Orlenza - b.txt"
                             << "b.txt";
    QTest::newRow("Open, then Save As")
        << QStringList{"open a.txt", "saveas b.txt"} << false << "Orlenza - b.txt"
        << "b.txt";
    // Clear differs from New here: the script is emptied but the window keeps its file, so Save
    // still writes a.txt.
    QTest::newRow("Clear after Open")
        << QStringList{"open a.txt", "clear"} << false << "Orlenza - a.txt"
        << "a.txt";
    // A cancelled dialog must not lose the file opened before it.
    QTest::newRow("Open cancelled after Open")
        << QStringList{"open a.txt", "open"} << false << "Orlenza - a.txt"
        << "a.txt";
    QTest::newRow("Save As cancelled") << QStringList{"saveas"} << true << "Orlenza"
                                       << "";
    QTest::newRow("Save As cancelled after Open")
        << QStringList{"open a.txt", "saveas"} << false << "Orlenza - a.txt"
        << "a.txt";
}

// Runs the steps, checks the caption, then puts in a new script and saves it. Where the row names
// a file, Save must write it without a dialog; where the column is empty, Save must ask once and
// write the file given as the answer, asked.txt.
void TestFileMenu::whatSaveWrites() {
    QFETCH(QStringList, steps);
    QFETCH(bool, untitled);
    QFETCH(QString, caption);
    QFETCH(QString, saveWrites);

    for (const QString& step : steps)
        run(step);
    QCOMPARE(window->untitled(), untitled);
    QCOMPARE(window->windowTitle(), caption);

    // Kept for the comparison after Save, which shows that a.txt was not touched when another file
    // was the target.
    const QByteArray before = fileBytes(file(QStringLiteral("a.txt")));
    window->scriptBox()->setScript(QStringLiteral("/bow "));
    // Forgets the dialogs of the steps, so that the count after Save covers Save alone.
    dialogs->shown.clear();
    if (saveWrites.isEmpty())
        dialogs->files.enqueue(file(QStringLiteral("asked.txt")));
    menu("mnuSave");

    const QString written = saveWrites.isEmpty() ? QStringLiteral("asked.txt") : saveWrites;
    // If Save asked where it should not, the empty queue would cancel the dialog and this count
    // would be 1 instead of 0.
    QCOMPARE(dialogs->shown.size(), saveWrites.isEmpty() ? 1 : 0);
    // The script was set without a line end, and the file has one: "/bow " is saved with CR LF
    // after it.
    QCOMPARE(fileBytes(file(written)), QByteArray("/bow \r\n"));
    if (written != u"a.txt")
        QCOMPARE(fileBytes(file(QStringLiteral("a.txt"))), before);
    // Save to a newly asked name also takes that name over: the start-up row goes from "Orlenza"
    // to "Orlenza - asked.txt".
    QCOMPARE(window->windowTitle(), "Orlenza - " + written);
    QVERIFY(!window->untitled());
}

void TestFileMenu::dialogsStartInTheGamesScriptsFolder() {
    const QString scripts = game_->filePath(QStringLiteral("Scripts")) + u'/';
    // Two empty answers cancel both dialogs: this case looks at how they are opened and writes no
    // file.
    dialogs->files.enqueue({});
    dialogs->files.enqueue({});
    menu("mnuOpen");
    menu("mnuSave"); // untitled: asks where, as Save As does
    QCOMPARE(dialogs->shown.size(), 2);
    QCOMPARE(dialogs->shown[0].kind, Kind::OpenFile);
    QCOMPARE(dialogs->shown[1].kind, Kind::SaveFile);
    for (const ScriptedDialogs::Shown& shown : std::as_const(dialogs->shown)) {
        QCOMPARE(shown.folder, scripts);
        QCOMPARE(shown.filter.description, QStringLiteral("All Files"));
        QCOMPARE(shown.filter.pattern, QStringLiteral("*"));
    }
}

void TestFileMenu::dialogsStartAtHomeWithoutAGamePath() {
    // init() has already started a window with a valid game path, so that one is stopped and
    // another started with a folder that does not exist.
    stopWindow();
    startWindow(game_->filePath(QStringLiteral("gone")) + u'/');
    dialogs->files.enqueue(file(QStringLiteral("a.txt")));
    dialogs->files.enqueue(file(QStringLiteral("b.txt")));
    menu("mnuOpen");
    menu("mnuSaveAs");
    QCOMPARE(dialogs->shown.size(), 2);
    QCOMPARE(dialogs->shown[0].folder, QDir::homePath());
    QCOMPARE(dialogs->shown[1].folder, QDir::homePath());
    // Without a game path a script can still be opened and saved.
    QCOMPARE(fileBytes(file(QStringLiteral("b.txt"))), QByteArray("/afk \r\n"));
}

void TestFileMenu::everyByteSurvivesOpenAndSave() {
    QByteArray all;
    // Builds the 253 byte values from 1 to 255 without CR and LF, which would be read as line
    // ends. Zero is left out because a file that holds one is refused, as the failure rows show.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += char(b);
    }
    all += "\r\n\r\nlast line\r\n";
    writeFile(file(QStringLiteral("all.txt")), all);

    run(QStringLiteral("open all.txt"));
    // The file has 268 bytes and the script 266 characters: 253 single ones, 4 for the two CR LF
    // pairs and 9 for "last line". One character for each byte is what lets the file come back
    // unchanged.
    QCOMPARE(window->strScript().size(), 253 + 4 + 9); // the final CR LF is left out
    menu("mnuSave");
    QCOMPARE(fileBytes(file(QStringLiteral("all.txt"))), all);
    // No message also means that no character was counted as having no place in the character set.
    QVERIFY(dialogs->messages().isEmpty());
}

void TestFileMenu::largeScriptSurvivesOpenAndSave_data() {
    // A megabyte: half of it one kind of line, half another, each as saved.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("headSaved");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QByteArray>("tailSaved");

    QByteArray all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += char(b);
    }
    all += "\r\n";
    const QByteArray say = "\x10\x01/say \"msg\"\r\n";
    const QByteArray emote = "\x11/me \"Emote\"\r\n";
    // clang-format off
    QTest::newRow("colour codes and commands") << say << say << emote << emote;
    QTest::newRow("every byte") << all << all << all << all;
    QTest::newRow("empty lines") << QByteArray("\r\n") << QByteArray("\r\n") << say << say;
    // Here the saved form differs from the input: each LF becomes CR LF, so a line of 6 bytes is
    // saved as 7.
    QTest::newRow("LF line ends") << QByteArray("/afk \n") << QByteArray("/afk \r\n") << say << say;
    // The odd line ends start half a megabyte into the file, so judging the line ends by the
    // beginning of the file would miss them. The lone CR and the lone LF each have to come out as
    // CR LF.
    QTest::newRow("lone CR and LF after CR LF")
        << say << say << QByteArray("/bow \r/cry \n") << QByteArray("/bow \r\n/cry \r\n");
    // clang-format on
}

// Opens and saves the file without an edit between. The repeat counts come from the input sizes
// and serve for the expected bytes too: "/afk \n" has 6 bytes, so 524288 / 6 gives 87381 lines,
// and as many are expected with CR LF. The division rounds down, so each half holds whole lines.
void TestFileMenu::largeScriptSurvivesOpenAndSave() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, headSaved);
    QFETCH(QByteArray, tail);
    QFETCH(QByteArray, tailSaved);
    const int half = 512 * 1024;
    const int heads = half / int(head.size());
    const int tails = half / int(tail.size());
    writeFile(file(QStringLiteral("large.txt")), head.repeated(heads) + tail.repeated(tails));

    run(QStringLiteral("open large.txt"));
    menu("mnuSave");
    QCOMPARE(fileBytes(file(QStringLiteral("large.txt"))),
             headSaved.repeated(heads) + tailSaved.repeated(tails));
}

void TestFileMenu::failuresAreReportedAndChangeNothing_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("reason");

    QTest::newRow("Open a file that does not exist") << "open missing.txt"
                                                     << "could not be opened";
    QTest::newRow("Open a folder") << "open folder"
                                   << "it is a folder";
    QTest::newRow("Open a file with a zero byte") << "open zero.bin"
                                                  << "holds a zero byte";
    QTest::newRow("Save As onto a read-only file") << "saveas readonly.txt"
                                                   << "read-only";
    QTest::newRow("Save As onto a folder") << "saveas folder"
                                           << "it is a folder";
    // The folder "nowhere" does not exist, and saving must report that instead of creating it.
    QTest::newRow("Save As into no folder") << "saveas nowhere/b.txt"
                                            << "could not be saved";
    // "save" is no command of run(). The test triggers Save itself and uses the name for the check
    // of the message text.
    QTest::newRow("Save onto a file made read-only") << "save readonly.txt"
                                                     << "read-only";
}

// Brings the window to a known state, with readonly.txt open and a different script in the box,
// then lets one command fail. The checks after it show one error box and the same script, caption,
// current file and bytes on disk as before.
void TestFileMenu::failuresAreReportedAndChangeNothing() {
    QFETCH(QString, step);
    QFETCH(QString, reason);

    QVERIFY(QDir(game_->path()).mkdir(QStringLiteral("Scripts/folder")));
    // The length is given because the constructor would otherwise stop at the zero byte and write
    // "a" alone.
    writeFile(file(QStringLiteral("zero.bin")), QByteArray("a\0b", 3));
    writeFile(file(QStringLiteral("readonly.txt")), "/sit \r\n");
    run(QStringLiteral("open readonly.txt"));
    // Done after the file was written and opened, so the window holds a file that can no longer be
    // saved to.
    QVERIFY(QFile::setPermissions(file(QStringLiteral("readonly.txt")), QFile::ReadOwner));
    // Differs from the file's "/sit ", so a script reloaded or a file overwritten by the failed
    // command would show in the checks below.
    window->scriptBox()->setScript(QStringLiteral("/bow "));

    if (step.startsWith(u"save "))
        menu("mnuSave");
    else
        run(step);

    const QList<ScriptedDialogs::Shown> messages = dialogs->messages();
    // One failure gives one box, so an error reported twice fails too.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Error"));
    QCOMPARE(messages[0].icon, Dialogs::Icon::Exclamation);
    QVERIFY(messages[0].text.startsWith(QStringLiteral("There has been an Error.\r\n")));
    // The message must name the full path of the file that failed, which in most rows is not the
    // file the window holds.
    QVERIFY2(messages[0].text.contains(file(step.section(u' ', 1))), qPrintable(messages[0].text));
    QVERIFY2(messages[0].text.contains(reason), qPrintable(messages[0].text));

    QCOMPARE(window->strScript(), QStringLiteral("/bow "));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza - readonly.txt"));
    QVERIFY(!window->untitled());
    QCOMPARE(window->currentFile(), file(QStringLiteral("readonly.txt")));
    QCOMPARE(fileBytes(file(QStringLiteral("readonly.txt"))), QByteArray("/sit \r\n"));
}

void TestFileMenu::charactersWithoutAByteAreCounted() {
    // Two Chinese characters and an emoji. The emoji takes two UTF-16 units, so the script holds
    // four units for three characters; the file must get three question marks and the message must
    // say 3.
    window->scriptBox()->setScript(QString::fromUtf16(u"/say \"\u4e2d\u6587 \U0001F600\""));
    run(QStringLiteral("saveas b.txt"));

    QCOMPARE(fileBytes(file(QStringLiteral("b.txt"))), QByteArray("/say \"?? ?\"\r\n"));
    // The message is a notice and not a failure: the file was written and the window takes its
    // name.
    QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza - b.txt"));
    const QList<ScriptedDialogs::Shown> messages = dialogs->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("3 characters of the script have no place in the "
                                              "game's 8-bit character set and were saved as "
                                              "\"?\"."));
}

void TestFileMenu::newEmptiesTheScriptAndTheBoxes() {
    run(QStringLiteral("open a.txt"));
    for (const char* box : {"txtPetName", "txtPetName2", "txtGroup", "txtChName"})
        type(QLatin1StringView(box), QStringLiteral("Rex"));
    type(QStringLiteral("txtDelay"), QStringLiteral("2.5"));
    // Ticks the box, so that the check after New can tell a box left alone from one that was
    // reset.
    click(QStringLiteral("chColor"));

    menu("mnuNew");
    QCOMPARE(window->strScript(), QString());
    for (const char* box : {"txtPetName", "txtPetName2", "txtGroup", "txtChName"})
        QCOMPARE(child<QLineEdit>(QLatin1StringView(box))->text(), QString());
    // The delay goes back to "0" and not to an empty box like the name boxes.
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtDelay"))->text(), QStringLiteral("0"));
    QVERIFY(child<QCheckBox>(QStringLiteral("chColor"))->isChecked());
    QVERIFY(window->untitled());
    QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza"));
    // The opened script was not edited, so New has nothing to ask about.
    QVERIFY(dialogs->messages().isEmpty());
}

void TestFileMenu::clearEmptiesOnlyTheScript() {
    // Puts the focus outside the script box, so that the check after Clear proves the command
    // moved it there.
    child<QLineEdit>(QStringLiteral("txtPetName"))->setFocus();
    window->appendToScript(QStringLiteral("/afk \r\n/bow \r\n"));
    type(QStringLiteral("txtPetName"), QStringLiteral("Rex"));

    menu("mnuClear");
    QCOMPARE(window->strScript(), QString());
    QVERIFY(window->scriptBox()->hasFocus());
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtPetName"))->text(), QStringLiteral("Rex"));
    // Clear is one edit of the box, which the player can take back.
    QTest::keyClick(window->scriptBox(), Qt::Key_Z, Qt::ControlModifier);
    // One undo brings back both lines, so the emptying was a single step in the box's history.
    QCOMPARE(window->strScript(), QStringLiteral("/afk \r\n/bow \r\n"));
}

QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
