// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu and Edit Clear as the player uses them: which file Save writes after each
// command, the caption, what New empties, failures that leave everything as it was, where a click
// after Open goes, and the question before unsaved changes would be dropped.
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"
#include "support/specialfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QWindow>

#include <memory>

namespace {

using Kind = ScriptedDialogs::Kind;
using Answer = Dialogs::Answer;

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each row has its own game folder
// and its own window. Tests drive the window through run() and menu(). Dialogs take their replies
// from two queues, dialogs->files for chosen paths and dialogs->answers for message boxes, and are
// recorded in dialogs->shown. A reply must be queued before the command that brings up its dialog.
class TestFileMenu : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void whatSaveWrites_data();
    void whatSaveWrites();
    void titleMarksUnsavedChanges_data();
    void titleMarksUnsavedChanges();
    void dialogsStartInTheGamesScriptsFolder();
    void dialogsStartAtHomeWithoutAGamePath();
    void everyByteSurvivesOpenAndSave();
    void openedFilesSaveBackAsTheyWere_data();
    void openedFilesSaveBackAsTheyWere();
    void largeScriptSurvivesOpenAndSave_data();
    void largeScriptSurvivesOpenAndSave();
    void failuresAreReportedAndChangeNothing_data();
    void failuresAreReportedAndChangeNothing();
    void charactersWithoutAByteAreCounted();
    void charactersShownAsInvertedQuestionMarksAreKept();
    void utf8FileIsReadAsThePlayerChooses_data();
    void utf8FileIsReadAsThePlayerChooses();
    void newEmptiesTheScriptAndTheBoxes();
    void clearEmptiesOnlyTheScript();
    void aClickAfterOpenStartsANewLine_data();
    void aClickAfterOpenStartsANewLine();
    void whenTheQuestionIsAsked_data();
    void whenTheQuestionIsAsked();
    void eachAnswerToTheQuestion_data();
    void eachAnswerToTheQuestion();
    void aSaveThatFailsStopsTheCommand_data();
    void aSaveThatFailsStopsTheCommand();
    void aFailedSaveOffersSaveAs_data();
    void aFailedSaveOffersSaveAs();
    void openScriptAsksAndReads();

private:
    // Goes through the action itself, so a disabled menu item does nothing here, as it would for
    // the player.
    void menu(const char* name) const { child<QAction>(QLatin1StringView(name))->trigger(); }
    // Only builds a path under the Scripts folder. The file need not exist, and the name may hold
    // a folder, as "nowhere/b.txt" does.
    QString file(const QString& name) const { return game_->filePath("Scripts/" + name); }
    // Runs a step such as "open a.txt", "saveas b.txt", "open" (cancelled), "save", "new",
    // "clear", "exit", "close" (the close box), "click cmdChatSay", "type text" or "enter" (at the
    // end of the script), "home text" (typed at its start) or "undo".
    void run(const QString& step);
    // Types the text into the script box a key at a time, characters beyond ASCII as the keys of
    // an input method give them.
    void typeText(const QString& text) {
        // Counts UTF-16 units, not characters. U+1F600 takes two units, so both are sent as one
        // key and the index moves on by one more at the end of the round.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
            const QString key = text.mid(i, length);
            // keyClicks passes each character through Latin-1, which would lose one such as
            // U+4E2D. Those go out as a key event that carries the text itself.
            if (key[0].unicode() < 0x80)
                QTest::keyClicks(window->scriptBox(), key);
            else
                QTest::sendKeyEvent(QTest::Click, window->scriptBox(), Qt::Key_unknown, key,
                                    Qt::NoModifier);
            i += length - 1;
        }
    }
    // Whether the question about unsaved changes was shown, and the only message shown.
    void verifyAskedAlone();
    // Whether a command that drops the script went on: New emptied it, Open read b.txt, Exit and
    // the close box closed the window.
    void verifyWentOn(const QString& command, bool wentOn, const QString& scriptBefore);

    // Owns the folder on disk, which is deleted with the object. Each init() makes a new one, so
    // nothing a row writes or makes read-only reaches the next row.
    std::unique_ptr<QTemporaryDir> game_;
};

// The folder and a.txt are in place before the window starts, so that it starts with a game path
// that exists. Many rows rely on a.txt holding exactly "/afk \r\n".
void TestFileMenu::init() {
    game_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(game_->path()).mkdir(QStringLiteral("Scripts")));
    writeFile(game_->filePath(QStringLiteral("Anarchy.exe")), "game");
    writeFile(file(QStringLiteral("a.txt")), "/afk \r\n");
    startWindow(game_->path() + u'/');
}

// The window goes first, so that it never runs on a game folder that is already deleted.
void TestFileMenu::cleanup() {
    stopWindow();
    game_.reset();
}

// The first word is the command and all after the first blank is its argument, with further blanks
// kept: "type  there" types " there" with its leading blank. An unknown command fails the test
// instead of being skipped.
void TestFileMenu::run(const QString& step) {
    const QString command = step.section(u' ', 0, 0);
    const QString name = step.section(u' ', 1);
    // Queued before the menu is triggered, since the dialog runs inside that call. A step without
    // a name queues an empty path, which stands for a cancelled dialog.
    if (command == u"open" || command == u"saveas")
        dialogs->files.enqueue(name.isEmpty() ? QString() : file(name));
    if (command == u"open")
        menu("mnuOpen");
    else if (command == u"saveas")
        menu("mnuSaveAs");
    else if (command == u"save")
        menu("mnuSave");
    else if (command == u"new")
        menu("mnuNew");
    else if (command == u"clear")
        menu("mnuClear");
    else if (command == u"exit")
        menu("mnuExit");
    else if (command == u"close")
        window->close();
    else if (command == u"click")
        click(name);
    else if (command == u"type" || command == u"enter") {
        // The cursor may be anywhere after an Open or a click, so it is put at the end first.
        // Otherwise the text would land in the middle of the script.
        window->scriptBox()->moveCursor(QTextCursor::End);
        if (command == u"enter")
            QTest::keyClick(window->scriptBox(), Qt::Key_Return);
        else
            typeText(name);
    } else if (command == u"home") {
        window->scriptBox()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(window->scriptBox(), name);
    } else if (command == u"erase") {
        // "erase 2" presses Backspace twice at the end of the script. A number beyond the length
        // is harmless, as Backspace in an empty box changes nothing, so "erase 20" empties any
        // short script.
        window->scriptBox()->moveCursor(QTextCursor::End);
        for (int i = name.toInt(); i > 0; --i)
            QTest::keyClick(window->scriptBox(), Qt::Key_Backspace);
    } else if (command == u"undo")
        QTest::keyClick(window->scriptBox(), Qt::Key_Z, Qt::ControlModifier);
    else
        QFAIL(qPrintable("unknown step " + step));
}

// Looks at the message boxes alone, so an Open dialog that follows the question doesn't spoil the
// count. It expects one box since the record began, so tests with boxes in their setup clear
// dialogs->shown first.
void TestFileMenu::verifyAskedAlone() {
    const QList<ScriptedDialogs::Shown> messages = dialogs->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Orlenza"));
    QCOMPARE(messages[0].text,
             QStringLiteral("The script has changes that are not saved. Save them first?"));
    QCOMPARE(messages[0].buttons, Dialogs::Buttons::SaveDiscardCancel);
    QCOMPARE(messages[0].icon, Dialogs::Icon::Question);
}

// The caller takes scriptBefore before it runs the command. For an Open that went on, b.txt must
// hold "/bow \r\n", which is why those tests write it first.
void TestFileMenu::verifyWentOn(const QString& command, bool wentOn, const QString& scriptBefore) {
    const bool closing = command == u"exit" || command == u"close";
    // The window may be gone in one case only: a closing command that went on. New, Open and every
    // cancelled command must leave it visible.
    QCOMPARE(window->isVisible(), !(closing && wentOn));
    // A closed window keeps its script, so for Exit and the close box the text is compared with
    // the one before, just as after a Cancel.
    if (closing || !wentOn) {
        QCOMPARE(window->script(), scriptBefore);
        return;
    }
    if (command == u"new") {
        QCOMPARE(window->script(), QString());
        QVERIFY(window->untitled());
        // windowTitle() gives the text as it was set, with Qt's placeholder "[*]" still in it. The
        // star for unsaved changes shows only in the title of the window handle.
        QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza[*]"));
    } else {
        // The blank after "/bow" belongs to the line, but the line end that closes the file is not
        // part of the script's text.
        QCOMPARE(window->script(), QStringLiteral("/bow "));
        QCOMPARE(window->currentFile(), file(QStringLiteral("b.txt")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza - b.txt[*]"));
    }
}

void TestFileMenu::whatSaveWrites_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("saveWrites"); // empty: Save asks where, as Save As does

    // clang-format off
    QTest::newRow("start-up") << QStringList{} << true << "Orlenza" << "";
    // New cuts the tie to a.txt, so the next Save must ask. Clear, a few rows down, empties the
    // same text but keeps the file.
    QTest::newRow("New after Open") << QStringList{"open a.txt", "new"} << true << "Orlenza" << "";
    QTest::newRow("Open") << QStringList{"open a.txt"} << false << "Orlenza - a.txt" << "a.txt";
    QTest::newRow("Save As") << QStringList{"saveas b.txt"} << false << "Orlenza - b.txt" << "b.txt";
    QTest::newRow("Open, then Save As") << QStringList{"open a.txt", "saveas b.txt"} << false << "Orlenza - b.txt" << "b.txt";
    QTest::newRow("Clear after Open") << QStringList{"open a.txt", "clear"} << false << "Orlenza - a.txt" << "a.txt";
    QTest::newRow("Open cancelled after Open") << QStringList{"open a.txt", "open"} << false << "Orlenza - a.txt" << "a.txt";
    // A cancelled Save As gives the script no file: an untitled one stays untitled, and in the
    // next row an opened one keeps a.txt.
    QTest::newRow("Save As cancelled") << QStringList{"saveas"} << true << "Orlenza" << "";
    QTest::newRow("Save As cancelled after Open") << QStringList{"open a.txt", "saveas"} << false << "Orlenza - a.txt" << "a.txt";
    // clang-format on
}

// Runs the steps, checks the state they leave, then saves a new text and looks at which file it
// lands in.
void TestFileMenu::whatSaveWrites() {
    QFETCH(QStringList, steps);
    QFETCH(bool, untitled);
    QFETCH(QString, caption);
    QFETCH(QString, saveWrites);

    for (const QString& step : steps)
        run(step);
    QCOMPARE(window->untitled(), untitled);
    QCOMPARE(window->windowTitle(), caption + QStringLiteral("[*]"));

    // Taken after the steps and before the save, so that a row that saves elsewhere can show that
    // a.txt was left alone.
    const QByteArray before = fileBytes(file(QStringLiteral("a.txt")));
    // A text that differs from the one in a.txt, so that finding it in a file proves that this
    // Save wrote it.
    window->scriptBox()->setScript(QStringLiteral("/bow "));
    // The steps may have shown dialogs of their own. With the record emptied, the count below is
    // that of Save alone.
    dialogs->shown.clear();
    if (saveWrites.isEmpty())
        dialogs->files.enqueue(file(QStringLiteral("asked.txt")));
    menu("mnuSave");

    const QString written = saveWrites.isEmpty() ? QStringLiteral("asked.txt") : saveWrites;
    // One dialog when Save has to ask for a place, none when the script already has a file.
    QCOMPARE(dialogs->shown.size(), saveWrites.isEmpty() ? 1 : 0);
    // Save adds the closing line end that the script's text leaves out: "/bow " in the box becomes
    // "/bow \r\n" on disk.
    QCOMPARE(fileBytes(file(written)), QByteArray("/bow \r\n"));
    if (written != u"a.txt")
        QCOMPARE(fileBytes(file(QStringLiteral("a.txt"))), before);
    // After the save the script belongs to the file just written, also where it was untitled
    // before.
    QCOMPARE(window->windowTitle(), "Orlenza - " + written + "[*]");
    QVERIFY(!window->untitled());
}

// The mark follows the text and not the number of edits: a script that is back at its starting or
// saved state loses the star, by whatever way it got there.
void TestFileMenu::titleMarksUnsavedChanges_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("title"); // as the window system shows it

    // clang-format off
    QTest::newRow("start-up") << QStringList{} << "Orlenza";
    QTest::newRow("typed") << QStringList{"type hi"} << "Orlenza*";
    QTest::newRow("typed, undone") << QStringList{"type hi", "undo"} << "Orlenza";
    // Two characters typed and two erased leave the empty script of the start, so nothing is
    // unsaved. Undo in the next row brings text back, and the star with it.
    QTest::newRow("typed, erased by hand") << QStringList{"type hi", "erase 2"} << "Orlenza";
    QTest::newRow("typed, erased, undone") << QStringList{"type hi", "erase 2", "undo"} << "Orlenza*";
    QTest::newRow("a click, Clear") << QStringList{"click cmdChatSay", "clear"} << "Orlenza";
    QTest::newRow("a click") << QStringList{"click cmdChatSay"} << "Orlenza*";
    QTest::newRow("Open") << QStringList{"open a.txt"} << "Orlenza - a.txt";
    QTest::newRow("Open, typed") << QStringList{"open a.txt", "type hi"} << "Orlenza - a.txt*";
    QTest::newRow("Open, typed, undone") << QStringList{"open a.txt", "type hi", "undo"} << "Orlenza - a.txt";
    // An empty script is unchanged only if it began empty. After a.txt was opened, its five
    // characters are missing, so Clear counts as a change.
    QTest::newRow("Open, Clear") << QStringList{"open a.txt", "clear"} << "Orlenza - a.txt*";
    QTest::newRow("Open, erased by hand") << QStringList{"open a.txt", "erase 20"} << "Orlenza - a.txt*";
    QTest::newRow("Open, typed, saved") << QStringList{"open a.txt", "type hi", "save"} << "Orlenza - a.txt";
    // Undo can go back past a save. The box then shows the text as first opened while the file
    // holds the later one, so the script is unsaved again.
    QTest::newRow("saved, then undone past it") << QStringList{"open a.txt", "type hi", "save", "undo"} << "Orlenza - a.txt*";
    QTest::newRow("typed, saved as") << QStringList{"type hi", "saveas b.txt"} << "Orlenza - b.txt";
    QTest::newRow("typed, Save As cancelled") << QStringList{"type hi", "saveas"} << "Orlenza*";
    QTest::newRow("typed, New, Discard") << QStringList{"open a.txt", "type hi", "discard", "new"} << "Orlenza";
    // clang-format on
}

void TestFileMenu::titleMarksUnsavedChanges() {
    QFETCH(QStringList, steps);
    QFETCH(QString, title);
    for (const QString& step : steps) {
        // "discard" is no step of run(). It queues the answer to the question that the "new" after
        // it will ask.
        if (step == u"discard")
            dialogs->answers.enqueue(Answer::Discard);
        else
            run(step);
    }
    // In the window handle's title Qt has already put "*" in place of "[*]", or taken the
    // placeholder out if nothing is unsaved.
    QCOMPARE(window->windowHandle()->title(), title);
    QCOMPARE(window->isWindowModified(), title.endsWith(u'*'));
}

// Both dialogs that can come up for an untitled script must start in the Scripts folder and offer
// the same filters in the same order.
void TestFileMenu::dialogsStartInTheGamesScriptsFolder() {
    const QString scripts = game_->filePath(QStringLiteral("Scripts")) + u'/';
    // Two empty paths cancel both dialogs. Because the Open is cancelled, the window is still
    // untitled when Save comes, and so Save has to ask.
    dialogs->files.enqueue({});
    dialogs->files.enqueue({});
    menu("mnuOpen");
    menu("mnuSave"); // untitled: asks where, as Save As does
    QCOMPARE(dialogs->shown.size(), 2);
    QCOMPARE(dialogs->shown[0].kind, Kind::OpenFile);
    QCOMPARE(dialogs->shown[1].kind, Kind::SaveFile);
    for (const ScriptedDialogs::Shown& shown : std::as_const(dialogs->shown)) {
        QCOMPARE(QDir::fromNativeSeparators(shown.folder), scripts); // ends in the system's one
        // Every file is listed first; the scripts' usual names are offered beside.
        QCOMPARE(shown.filters,
                 (Dialogs::FileFilters{{"All Files", "*"}, {"Scripts", "*.txt *.aa"}}));
    }
}

// init() has already started a window with a good game path, so that one is stopped and another
// started on a folder that doesn't exist.
void TestFileMenu::dialogsStartAtHomeWithoutAGamePath() {
    stopWindow();
    startWindow(game_->filePath(QStringLiteral("gone")) + u'/');
    // The queue is used up in order: the first Save As is cancelled, Open takes a.txt, and the
    // second Save As writes b.txt.
    dialogs->files.enqueue({});
    dialogs->files.enqueue(file(QStringLiteral("a.txt")));
    dialogs->files.enqueue(file(QStringLiteral("b.txt")));
    menu("mnuSaveAs");
    menu("mnuOpen");
    menu("mnuSaveAs");
    QCOMPARE(dialogs->shown.size(), 3);
    QCOMPARE(dialogs->shown[0].folder, QDir::homePath());
    QCOMPARE(dialogs->shown[1].folder, QDir::homePath());
    // A script with a file of its own: Save As starts at that file, with its name.
    QCOMPARE(dialogs->shown[2].folder, file(QStringLiteral("a.txt")));
    // Without a game path a script can still be opened and saved.
    QCOMPARE(fileBytes(file(QStringLiteral("b.txt"))), QByteArray("/afk \r\n"));
}

void TestFileMenu::everyByteSurvivesOpenAndSave() {
    QByteArray all;
    // Zero is left out because a file with a zero byte is refused. CR and LF are left out because
    // they would split the line; they follow as line ends below.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += char(b);
    }
    all += "\r\n\r\nlast line\r\n";
    writeFile(file(QStringLiteral("all.txt")), all);

    run(QStringLiteral("open all.txt"));
    // 255 values less CR and LF make 253 characters, two line ends make 4 and "last line" makes 9.
    // The sum also shows that each byte becomes exactly one character.
    QCOMPARE(window->script().size(), 253 + 4 + 9); // the final CR LF is left out
    menu("mnuSave");
    // This covers 81, 8D, 8F, 90 and 9D as well, to which Windows-1252 gives no character. They
    // must still come back as the bytes they were.
    QCOMPARE(fileBytes(file(QStringLiteral("all.txt"))), all);
    QVERIFY(dialogs->messages().isEmpty());
}

void TestFileMenu::openedFilesSaveBackAsTheyWere_data() {
    QTest::addColumn<QByteArray>("bytes");

    // clang-format off
    QTest::newRow("CR LF") << QByteArray("/say hi\r\n/delay 1000\r\n/bow\r\n");
    QTest::newRow("LF") << QByteArray("/say hi\n/delay 1000\n/bow\n");
    // The last line has no line end, and Save must not add one. An untitled script, by contrast,
    // is saved with a closing CR LF.
    QTest::newRow("LF, no line end after the last line") << QByteArray("/say hi\n/delay 1000\n/bow");
    QTest::newRow("one line, no line end") << QByteArray("/AOU_mod\\Dance\\next");
    QTest::newRow("empty lines at the end") << QByteArray("/bow\n\n\n");
    QTest::newRow("lone CRs") << QByteArray("/bow\r/wave\r");
    // Every line keeps its own kind of line end, so one style for the whole file is not enough to
    // pass this row.
    QTest::newRow("mixed") << QByteArray("/say a\r\n/say b\n/say c\r/say d");
    // CR, CR, LF are two line ends here, a lone CR and then a CR LF. Reading them as one or as
    // three would change the file.
    QTest::newRow("mixed, a CR LF after a lone CR") << QByteArray("/say a\r\r\n/bow\n");
    // clang-format on
}

// Open, then Save, changes no byte of a file, whatever its line ends; the status bar counts the
// bytes the file holds.
void TestFileMenu::openedFilesSaveBackAsTheyWere() {
    QFETCH(QByteArray, bytes);
    writeFile(file(QStringLiteral("kept.txt")), bytes);
    run(QStringLiteral("open kept.txt"));
    QVERIFY(!window->isWindowModified());
    // The count is of the file's bytes, including the closing line end that the box doesn't show.
    // The first row has 9 + 13 + 6 bytes and so reads "28 / 4,096 bytes".
    QCOMPARE(child<QLabel>(QLatin1StringView(ScriptStatus::kSizeName))->text(),
             QStringLiteral("%1 / 4,096 bytes").arg(bytes.size()));
    menu("mnuSave");
    QCOMPARE(fileBytes(file(QStringLiteral("kept.txt"))), bytes);
    // Save As has to carry the line ends over to a new file too, and not only keep them where they
    // were read.
    run(QStringLiteral("saveas copy.txt"));
    QCOMPARE(fileBytes(file(QStringLiteral("copy.txt"))), bytes);
}

void TestFileMenu::largeScriptSurvivesOpenAndSave_data() {
    // A megabyte: half of it one kind of line, half another, each as saved.
    QTest::addColumn<QByteArray>("head");
    // In each row the saved bytes equal the ones read, so opening and saving must change nothing
    // at this size either.
    QTest::addColumn<QByteArray>("headSaved");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QByteArray>("tailSaved");

    QByteArray all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += char(b);
    }
    all += "\r\n";
    // The codes in front are single bytes below a blank, which must pass through the box as they
    // are. Both kinds of line are 14 bytes long.
    const QByteArray say = "\x10\x01/say \"msg\"\r\n";
    const QByteArray emote = "\x11/me \"Emote\"\r\n";
    // clang-format off
    QTest::newRow("colour codes and commands") << say << say << emote << emote;
    QTest::newRow("every byte") << all << all << all << all;
    QTest::newRow("empty lines") << QByteArray("\r\n") << QByteArray("\r\n") << say << say;
    QTest::newRow("LF line ends") << QByteArray("/afk \n") << QByteArray("/afk \n") << QByteArray("/bow\n") << QByteArray("/bow\n");
    // The change of line end comes in the middle of the file, far from its start, so the first
    // lines alone can't tell how the rest must be saved.
    QTest::newRow("LF, then CR LF: each kept") << QByteArray("/afk \n") << QByteArray("/afk \n") << say << say;
    QTest::newRow("lone CR and LF after CR LF") << say << say << QByteArray("/bow \r/cry \n") << QByteArray("/bow \r/cry \n");
    // clang-format on
}

void TestFileMenu::largeScriptSurvivesOpenAndSave() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, headSaved);
    QFETCH(QByteArray, tail);
    QFETCH(QByteArray, tailSaved);
    const int half = 512 * 1024;
    // Whole lines only, rounded down: 524,288 / 14 gives 37,449 lines, or 524,286 bytes. The same
    // counts build the file and the expected result, so the rounding doesn't matter.
    const int heads = half / int(head.size());
    const int tails = half / int(tail.size());
    writeFile(file(QStringLiteral("large.txt")), head.repeated(heads) + tail.repeated(tails));

    run(QStringLiteral("open large.txt"));
    menu("mnuSave");
    QCOMPARE(fileBytes(file(QStringLiteral("large.txt"))),
             headSaved.repeated(heads) + tailSaved.repeated(tails));
}

// Each step is one that must fail. Its text after the first blank names the file that the error
// message has to mention.
void TestFileMenu::failuresAreReportedAndChangeNothing_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("reason");

    // clang-format off
    QTest::newRow("Open a file that does not exist") << "open missing.txt" << "could not be opened";
    QTest::newRow("Open a folder") << "open folder" << "it is a folder";
    QTest::newRow("Open a file with a zero byte") << "open zero.bin" << "holds a zero byte";
#ifndef Q_OS_WIN
    // Files of these kinds in a folder exist on Linux only; Windows' devices and pipes are
    // refused by the script file test.
    QTest::newRow("Open a named pipe") << "open pipe" << "it is a named pipe";
    QTest::newRow("Open a device") << "open device" << "it is a device";
    QTest::newRow("Open a socket") << "open socket" << "it is a socket";
#endif
    QTest::newRow("Save As onto a read-only file") << "saveas readonly.txt" << "read-only";
    QTest::newRow("Save As onto a folder") << "saveas folder" << "it is a folder";
    QTest::newRow("Save As into no folder") << "saveas nowhere/b.txt" << "could not be saved";
    // Not run as a step: the test triggers Save itself, and the name here serves only to find the
    // file in the message.
    QTest::newRow("Save onto a file made read-only") << "save readonly.txt" << "read-only";
    // clang-format on
}

// Sets up every kind of bad target, with readonly.txt as the current file, runs the one step, and
// then checks that script, caption, current file and disk are as before.
void TestFileMenu::failuresAreReportedAndChangeNothing() {
    QFETCH(QString, step);
    QFETCH(QString, reason);

    QVERIFY(QDir(game_->path()).mkdir(QStringLiteral("Scripts/folder")));
    // The length is given because a plain string would end at the zero byte and leave only "a" in
    // the file.
    writeFile(file(QStringLiteral("zero.bin")), QByteArray("a\0b", 3));
    writeFile(file(QStringLiteral("readonly.txt")), "/sit \r\n");
    // Opened while it can still be written and made read-only afterwards, so that Save fails on a
    // file the window already calls its own.
    run(QStringLiteral("open readonly.txt"));
    QVERIFY(QFile::setPermissions(file(QStringLiteral("readonly.txt")), QFile::ReadOwner));
#ifndef Q_OS_WIN
    makeNamedPipe(file(QStringLiteral("pipe")));
    // A link to /dev/null serves as the device, since making a device file of one's own needs
    // root.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), file(QStringLiteral("device"))));
    makeSocketFile(file(QStringLiteral("socket")));
    // Opening a pipe to read waits until somebody writes to it, which could hang the test. The
    // watch is therefore set before the step and asked after it.
    PipeWatch watch(file(QStringLiteral("pipe")));
#endif
    // Differs from the text on disk, so the checks at the end can tell that neither side was
    // copied over the other. It must raise no question about unsaved changes either, as one error
    // is the only message allowed.
    window->scriptBox()->setScript(QStringLiteral("/bow "));

    // The blank matters: it picks out the plain Save row, while the "saveas" rows go through
    // run(), which queues the file they name.
    if (step.startsWith(u"save "))
        menu("mnuSave");
    else
        run(step);
#ifndef Q_OS_WIN
    QVERIFY2(watch.stepEndedInTime(), "Open waited on the named pipe");
#endif

    const QList<ScriptedDialogs::Shown> messages = dialogs->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Error"));
    QCOMPARE(messages[0].icon, Dialogs::Icon::Exclamation);
    QVERIFY(messages[0].text.startsWith(QStringLiteral("There has been an Error.\r\n")));
    // The message shows the path with the separators of the system, so the expected path is
    // converted before the search.
    QVERIFY2(messages[0].text.contains(QDir::toNativeSeparators(file(step.section(u' ', 1)))),
             qPrintable(messages[0].text));
    QVERIFY2(messages[0].text.contains(reason), qPrintable(messages[0].text));
    // A failed save offers another place beside OK; OK was pressed.
    QCOMPARE(messages[0].buttons,
             step.startsWith(u"save") ? Dialogs::Buttons::OkSaveAs : Dialogs::Buttons::Ok);

    QCOMPARE(window->script(), QStringLiteral("/bow "));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza - readonly.txt[*]"));
    QVERIFY(!window->untitled());
    QCOMPARE(window->currentFile(), file(QStringLiteral("readonly.txt")));
    QCOMPARE(fileBytes(file(QStringLiteral("readonly.txt"))), QByteArray("/sit \r\n"));
}

// Characters with no byte in the game's character set are counted as they are typed; once saved
// as "?", the box shows them so, and undo brings them back as typed.
void TestFileMenu::charactersWithoutAByteAreCounted() {
    // Three characters but four UTF-16 units, since U+1F600 takes two. The warning has to count
    // characters, so it says 3.
    const QString typed = QString::fromUtf16(u"/say \"\u4e2d\u6587 \U0001F600\"");
    run(QStringLiteral("type ") + typed);
    const QString counted =
        QStringLiteral("3 characters the game shows as ?: its 8-bit character set has no place "
                       "for them, and Save writes \"?\" instead.");
    auto* warnings = child<QLabel>("lblWarnings");
    // isVisibleTo() asks whether the label itself is hidden, whatever the state of the window
    // around it.
    QVERIFY(warnings->isVisibleTo(window.get()));
    QCOMPARE(warnings->text(), counted);
    run(QStringLiteral("saveas b.txt"));

    // One "?" for each character, also for the one made of two units: two, a blank, and one more.
    QCOMPARE(fileBytes(file(QStringLiteral("b.txt"))), QByteArray("/say \"?? ?\"\r\n"));
    QCOMPARE(window->script(), QStringLiteral("/say \"?? ?\""));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza - b.txt[*]"));
    QVERIFY(!window->isWindowModified());
    QVERIFY(!warnings->isVisibleTo(window.get()));
    const QList<ScriptedDialogs::Shown> messages = dialogs->messages();
    // Typing only changes the label in the window. The message box comes from the save, and comes
    // once for all three characters.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("3 characters of the script have no place in the "
                                              "game's 8-bit character set and were saved as "
                                              "\"?\"."));

    // The change to "?" is an edit on the undo stack, so one undo brings all three characters
    // back. The script then differs from the file and counts as unsaved.
    run(QStringLiteral("undo"));
    QCOMPARE(window->script(), typed);
    QVERIFY(window->isWindowModified());
    QCOMPARE(warnings->text(), counted);
}

// Windows-1252's own quotation marks and dashes are saved as their bytes and counted, as the
// game shows them as the inverted question mark; Plain Quotes and Dashes writes plain ones, in
// the selection or in the whole script, as one edit.
void TestFileMenu::charactersShownAsInvertedQuestionMarksAreKept() {
    // Six characters: two double quotes, a dash, an ellipsis and two single quotes. Each has a
    // byte in Windows-1252, so none may turn into "?".
    const QString typed =
        QString::fromUtf16(u"/say \u201Chi\u201D \u2014 ok\u2026\r\n/say \u2018a\u2019");
    window->scriptBox()->setScript(typed);
    auto* warnings = child<QLabel>("lblWarnings");
    QVERIFY(warnings->text().startsWith(
        QString::fromUtf16(u"6 characters the game shows as \u00BF: its chat shows Latin-1")));
    run(QStringLiteral("saveas b.txt"));
    // The letter a is written as \x61 because a hex escape takes every hex digit after it: "\x91a"
    // would be read as one number and not as two bytes.
    QCOMPARE(fileBytes(file(QStringLiteral("b.txt"))),
             QByteArray("/say \x93hi\x94 \x97 ok\x85\r\n/say \x91\x61\x92\r\n"));
    QCOMPARE(window->script(), typed);
    // Nothing was lost in this save, so no message may appear, although the label still warns
    // about how the game will show the characters.
    QVERIFY(dialogs->messages().isEmpty());

    // The second line alone, selected.
    QTextCursor second = window->scriptBox()->textCursor();
    // Goes to the end of the script and back to the start of its last line while keeping the
    // anchor, which selects exactly "/say" and the quoted a.
    second.movePosition(QTextCursor::End);
    second.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    window->scriptBox()->setTextCursor(second);
    menu("mnuPlainQuotes");
    QCOMPARE(window->script(),
             QString::fromUtf16(u"/say \u201Chi\u201D \u2014 ok\u2026\r\n/say 'a'"));
    // The selection still covers the changed line, so the player sees what was replaced.
    QCOMPARE(window->scriptBox()->textCursor().selectedText(), QStringLiteral("/say 'a'"));
    // Nothing selected: the whole script.
    window->scriptBox()->moveCursor(QTextCursor::Start);
    menu("mnuPlainQuotes");
    // One character may become several: the dash turns into "--" and the ellipsis into "...". The
    // second line is plain already and stays as it is.
    QCOMPARE(window->script(), QStringLiteral("/say \"hi\" -- ok...\r\n/say 'a'"));
    QVERIFY(!warnings->isVisibleTo(window.get()));
    // Takes back the edit of the whole script only. The second line was changed by the edit before
    // it and so keeps its plain quotes.
    run(QStringLiteral("undo"));
    QCOMPARE(window->script(),
             QString::fromUtf16(u"/say \u201Chi\u201D \u2014 ok\u2026\r\n/say 'a'"));
}

void TestFileMenu::utf8FileIsReadAsThePlayerChooses_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("saved"); // what Save then writes; empty: nothing to save

    // C3 A9 is the UTF-8 form of the e with an acute accent, and E2 9C 93 that of the check mark.
    // The same bytes are also readable one by one, hence the question.
    const QByteArray utf8("/say caf\xc3\xa9 \xe2\x9c\x93\r\n");
    // clang-format off
    QTest::newRow("as UTF-8") << Answer::Utf8 << QString::fromUtf16(u"/say caf\u00e9 \u2713") << "Orlenza - u.txt[*]" << QByteArray("/say caf\xe9 ?\r\n");
    // Each byte becomes the character Windows-1252 gives it, 9C for instance U+0153 and 93 U+201C.
    // Saving turns them back into the same bytes.
    QTest::newRow("as bytes") << Answer::Bytes << QString::fromUtf16(u"/say caf\u00c3\u00a9 \u00e2\u0153\u201c") << "Orlenza - u.txt[*]" << utf8;
    QTest::newRow("not at all") << Answer::Cancel << "/afk " << "Orlenza - a.txt[*]" << QByteArray();
    // clang-format on
}

// A file of UTF-8 text asks how to read it: as UTF-8, which leaves the script changed, since
// Save writes it in Windows-1252; byte for byte, which Save keeps; or not at all.
void TestFileMenu::utf8FileIsReadAsThePlayerChooses() {
    QFETCH(Answer, answer);
    QFETCH(QString, script);
    QFETCH(QString, title);
    QFETCH(QByteArray, saved);
    writeFile(file(QStringLiteral("u.txt")), "/say caf\xc3\xa9 \xe2\x9c\x93\r\n");
    // Gives the window a script and a file of its own first, so that the Cancel row can show that
    // both were kept.
    run(QStringLiteral("open a.txt"));
    QVERIFY(dialogs->messages().isEmpty());

    dialogs->answers.enqueue(answer);
    run(QStringLiteral("open u.txt"));
    const QList<ScriptedDialogs::Shown> messages = dialogs->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].buttons, Dialogs::Buttons::Utf8BytesCancel);
    QVERIFY(messages[0].text.startsWith(QStringLiteral("u.txt is written in UTF-8")));
    QCOMPARE(window->script(), script);
    QCOMPARE(window->windowTitle(), title);
    // Only reading as UTF-8 leaves the box with something that a Save would write differently from
    // what is on disk.
    QCOMPARE(window->isWindowModified(), answer == Answer::Utf8);

    // After Cancel the current file is still a.txt, so there is no u.txt to save.
    if (saved.isEmpty())
        return;
    run(QStringLiteral("save"));
    QCOMPARE(fileBytes(file(QStringLiteral("u.txt"))), saved);
    QVERIFY(!window->isWindowModified());
}

// The script is opened and left alone while the boxes are filled in. New then has to ask nothing,
// as text in the boxes is no unsaved change of the script.
void TestFileMenu::newEmptiesTheScriptAndTheBoxes() {
    run(QStringLiteral("open a.txt"));
    for (const char* box : {"txtPetName", "txtPetName2", "txtGroup", "txtChName"})
        type(QLatin1StringView(box), QStringLiteral("Rex"));
    type(QStringLiteral("txtDelay"), QStringLiteral("2.5"));
    click(QStringLiteral("chColor"));

    menu("mnuNew");
    QCOMPARE(window->script(), QString());
    for (const char* box : {"txtPetName", "txtPetName2", "txtGroup", "txtChName"})
        QCOMPARE(child<QLineEdit>(QLatin1StringView(box))->text(), QString());
    // The delay box goes back to "0" and not to an empty text, unlike the name boxes above.
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtDelay"))->text(), QStringLiteral("0"));
    QVERIFY(child<QCheckBox>(QStringLiteral("chColor"))->isChecked());
    QVERIFY(window->untitled());
    QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza[*]"));
    QVERIFY(dialogs->messages().isEmpty());
}

void TestFileMenu::clearEmptiesOnlyTheScript() {
    // The focus starts away from the script box, so that the check after Clear can show that Clear
    // moves it there.
    child<QLineEdit>(QStringLiteral("txtPetName"))->setFocus();
    window->appendToScript(QStringLiteral("/afk \r\n/bow \r\n"));
    type(QStringLiteral("txtPetName"), QStringLiteral("Rex"));

    menu("mnuClear");
    QCOMPARE(window->script(), QString());
    QVERIFY(window->scriptBox()->hasFocus());
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtPetName"))->text(), QStringLiteral("Rex"));
    // Clear is one edit of the box, which the player can take back.
    QTest::keyClick(window->scriptBox(), Qt::Key_Z, Qt::ControlModifier);
    // One undo brings back both lines. That is also why Clear can go ahead without the question
    // that New asks.
    QCOMPARE(window->script(), QStringLiteral("/afk \r\n/bow \r\n"));
}

// Two rules meet in the expected bytes. A click puts its command on a line of its own and ends
// that line, and Save then adds the closing line end if the opened file had one or if the script
// began in the window.
void TestFileMenu::aClickAfterOpenStartsANewLine_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("saved");

    // clang-format off
    QTest::newRow("line ended by CR LF") << true << QByteArray("hi\r\n") << QStringList{"click cmdChatAfk"} << QByteArray("hi\r\n/afk\r\n\r\n");
    QTest::newRow("no line end") << true << QByteArray("hi") << QStringList{"click cmdChatAfk"} << QByteArray("hi\r\n/afk\r\n");
    // New lines take the line end of the opened file, so the two clicks add LF and no CR appears
    // anywhere.
    QTest::newRow("LF: the new lines too") << true << QByteArray("hi\n") << QStringList{"click cmdChatAfk", "click cmdChatSay"} << QByteArray("hi\n/afk\n/say \"msg\"\n\n");
    QTest::newRow("LF, no line end") << true << QByteArray("hi\nthere") << QStringList{"enter", "type more"} << QByteArray("hi\nthere\nmore");
    // The script already ends in an empty line, and the command goes there instead of starting
    // another one.
    QTest::newRow("ends in an empty line") << true << QByteArray("/afk \r\n\r\n") << QStringList{"click cmdChatSay"} << QByteArray("/afk \r\n/say \"msg\"\r\n\r\n");
    QTest::newRow("empty file") << true << QByteArray() << QStringList{"click cmdChatAfk"} << QByteArray("/afk\r\n");
    QTest::newRow("saved as opened") << true << QByteArray("X\r\n") << QStringList{} << QByteArray("X\r\n");
    QTest::newRow("typed at the end") << true << QByteArray("hi\r\n") << QStringList{"type  there", "click cmdChatAfk"} << QByteArray("hi there\r\n/afk\r\n\r\n");
    QTest::newRow("nothing opened, typed") << false << QByteArray() << QStringList{"type hello", "click cmdChatAfk"} << QByteArray("hello\r\n/afk\r\n\r\n");
    QTest::newRow("edited on an earlier line") << true << QByteArray("a\r\nb\r\n") << QStringList{"home x", "click cmdChatAfk"} << QByteArray("xa\r\nb\r\n/afk\r\n\r\n");
    QTest::newRow("Clear undone") << true << QByteArray("hi\r\n") << QStringList{"clear", "undo", "click cmdChatAfk"} << QByteArray("hi\r\n/afk\r\n\r\n");
    QTest::newRow("two clicks") << true << QByteArray("hi\r\n") << QStringList{"click cmdChatSay", "click cmdChatAfk"} << QByteArray("hi\r\n/say \"msg\"\r\n/afk\r\n\r\n");
    QTest::newRow("typed at the end, undone") << true << QByteArray("hi\r\n") << QStringList{"type  there", "undo", "click cmdChatAfk"} << QByteArray("hi\r\n/afk\r\n\r\n");
    // Undo also takes back the line end that the first click put after "hi", so the second click
    // has to put it there again.
    QTest::newRow("click undone, clicked again") << true << QByteArray("hi") << QStringList{"click cmdChatSay", "undo", "click cmdChatAfk"} << QByteArray("hi\r\n/afk\r\n");
    QTest::newRow("Enter typed at the end") << true << QByteArray("hi") << QStringList{"enter", "click cmdChatAfk"} << QByteArray("hi\r\n/afk\r\n");
    // New forgets that the opened file had no closing line end. The script typed afterwards is
    // saved like any other new one, with CR LF at its close.
    QTest::newRow("New after Open") << true << QByteArray("hi") << QStringList{"new", "type hello", "click cmdChatAfk"} << QByteArray("hello\r\n/afk\r\n\r\n");
    // A blank typed at the end means that the line goes on, so the command joins it. A blank that
    // was already in the opened file doesn't: a click after "/afk " from a.txt starts a new line.
    QTest::newRow("typed at the end, ending in a blank") << true << QByteArray("hi\r\n") << QStringList{"type  there ", "click cmdChatAfk"} << QByteArray("hi there /afk\r\n\r\n");
    // clang-format on
}

void TestFileMenu::aClickAfterOpenStartsANewLine() {
    QFETCH(bool, open);
    // This local hides the method of the same name, which is why the paths below are made with
    // this->file().
    QFETCH(QByteArray, file);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, saved);

    if (open) {
        writeFile(this->file(QStringLiteral("opened.txt")), file);
        run(QStringLiteral("open opened.txt"));
    }
    for (const QString& step : steps)
        run(step);
    run(QStringLiteral("saveas saved.txt"));
    QCOMPARE(fileBytes(this->file(QStringLiteral("saved.txt"))), saved);
    QVERIFY(dialogs->messages().isEmpty());
}

// The question depends on the script's state and not on the command: text equal to the last saved,
// opened or new state asks nothing, and any other text asks.
void TestFileMenu::whenTheQuestionIsAsked_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("asked");

    // clang-format off
    QTest::newRow("start-up, New") << QStringList{} << "new" << false;
    QTest::newRow("start-up, Exit") << QStringList{} << "exit" << false;
    QTest::newRow("click undone, Open") << QStringList{"click cmdChatSay", "undo"} << "open" << false;
    QTest::newRow("typing undone, close box") << QStringList{"type hello", "undo"} << "close" << false;
    QTest::newRow("opened, Exit") << QStringList{"open a.txt"} << "exit" << false;
    QTest::newRow("clicked and saved, New") << QStringList{"click cmdChatSay", "saveas c.txt"} << "new" << false;
    // The new empty script is a fresh starting point. What was discarded on the way to it doesn't
    // count for the next command.
    QTest::newRow("changes after New discarded, Open") << QStringList{"click cmdChatSay", "new"} << "open" << false;
    QTest::newRow("click, Open") << QStringList{"click cmdChatSay"} << "open" << true;
    QTest::newRow("typed, New") << QStringList{"type hello"} << "new" << true;
    QTest::newRow("opened and cleared, Exit") << QStringList{"open a.txt", "clear"} << "exit" << true;
    QTest::newRow("undone past the save, close box") << QStringList{"click cmdChatSay", "saveas c.txt", "undo"} << "close" << true;
    // New can be undone. The old text is then back without a file that holds it, so a second New
    // has to ask again.
    QTest::newRow("New undone, New") << QStringList{"click cmdChatSay", "new", "undo"} << "new" << true;
    // clang-format on
}

void TestFileMenu::whenTheQuestionIsAsked() {
    QFETCH(QStringList, steps);
    QFETCH(QString, command);
    QFETCH(bool, asked);

    writeFile(file(QStringLiteral("b.txt")), "/bow \r\n");
    for (const QString& step : steps) {
        // In the rows that use it, "new" comes after a click and so brings up the question during
        // the setup.
        if (step == u"new")
            dialogs->answers.enqueue(Answer::Discard);
        run(step);
    }
    // Forgets the dialogs of the setup, because verifyAskedAlone() expects the question of this
    // one command and nothing else.
    dialogs->shown.clear();
    const QString before = window->script();
    if (asked)
        dialogs->answers.enqueue(Answer::Discard);
    run(command == u"open" ? QStringLiteral("open b.txt") : command);

    if (asked)
        verifyAskedAlone();
    else
        QVERIFY(dialogs->messages().isEmpty());
    // The command goes on in every row: either nothing was asked or the answer was Discard.
    verifyWentOn(command, true, before);
}

void TestFileMenu::eachAnswerToTheQuestion_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer");

    // clang-format off
    QTest::newRow("New, Save") << "new" << Answer::Save;
    QTest::newRow("New, Discard") << "new" << Answer::Discard;
    QTest::newRow("New, Cancel") << "new" << Answer::Cancel;
    QTest::newRow("Open, Save") << "open" << Answer::Save;
    QTest::newRow("Open, Discard") << "open" << Answer::Discard;
    QTest::newRow("Open, Cancel") << "open" << Answer::Cancel;
    QTest::newRow("Exit, Save") << "exit" << Answer::Save;
    QTest::newRow("Exit, Discard") << "exit" << Answer::Discard;
    QTest::newRow("Exit, Cancel") << "exit" << Answer::Cancel;
    QTest::newRow("close box, Save") << "close" << Answer::Save;
    QTest::newRow("close box, Discard") << "close" << Answer::Discard;
    QTest::newRow("close box, Cancel") << "close" << Answer::Cancel;
    // clang-format on
}

// Starts from a.txt with one command added, so that all four commands meet the same unsaved
// script.
void TestFileMenu::eachAnswerToTheQuestion() {
    QFETCH(QString, command);
    QFETCH(Answer, answer);

    writeFile(file(QStringLiteral("b.txt")), "/bow \r\n");
    run(QStringLiteral("open a.txt"));
    run(QStringLiteral("click cmdChatSay"));
    const QString changed = window->script();
    dialogs->shown.clear();
    dialogs->answers.enqueue(answer);
    run(command == u"open" ? QStringLiteral("open b.txt") : command);

    verifyAskedAlone();
    const bool wentOn = answer != Answer::Cancel;
    // Save and Discard both let the command go on. They differ only in what a.txt holds
    // afterwards, which is checked next.
    verifyWentOn(command, wentOn, changed);
    // Save writes the current file without asking where; the other answers leave it alone.
    QCOMPARE(fileBytes(file(QStringLiteral("a.txt"))),
             answer == Answer::Save ? QByteArray("/afk \r\n/say \"msg\"\r\n\r\n")
                                    : QByteArray("/afk \r\n"));
    // For Open this means that the question comes before the Open dialog: after Cancel no file is
    // asked for.
    if (!wentOn) {
        // Cancel: no dialog, and the script keeps its file, flag and caption.
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(window->currentFile(), file(QStringLiteral("a.txt")));
        QVERIFY(!window->untitled());
        QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza - a.txt[*]"));
        // Still unsaved: the next command asks again.
        dialogs->answers.enqueue(Answer::Cancel);
        run(QStringLiteral("new"));
        QCOMPARE(dialogs->messages().size(), 2);
    }
}

// The player chose to save first, and the save didn't happen. Going on would lose the script, so
// the command has to stop as if it had been cancelled.
void TestFileMenu::aSaveThatFailsStopsTheCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("untitled"); // else the current file has been made read-only

    // clang-format off
    QTest::newRow("New, Save As cancelled") << "new" << true;
    QTest::newRow("Open, Save As cancelled") << "open" << true;
    QTest::newRow("Exit, Save As cancelled") << "exit" << true;
    QTest::newRow("close box, Save As cancelled") << "close" << true;
    QTest::newRow("New, file read-only") << "new" << false;
    QTest::newRow("Open, file read-only") << "open" << false;
    QTest::newRow("Exit, file read-only") << "exit" << false;
    QTest::newRow("close box, file read-only") << "close" << false;
    // clang-format on
}

void TestFileMenu::aSaveThatFailsStopsTheCommand() {
    QFETCH(QString, command);
    QFETCH(bool, untitled);

    writeFile(file(QStringLiteral("b.txt")), "/bow \r\n");
    if (!untitled) {
        run(QStringLiteral("open a.txt"));
        QVERIFY(QFile::setPermissions(file(QStringLiteral("a.txt")), QFile::ReadOwner));
    }
    run(QStringLiteral("click cmdChatSay"));
    const QString changed = window->script();
    const QString caption = window->windowTitle();
    dialogs->shown.clear();
    dialogs->answers.enqueue(Answer::Save);
    // Only an untitled script asks for a place. With a read-only a.txt the save fails by itself,
    // without a file dialog.
    if (untitled)
        dialogs->files.enqueue(QString()); // the Save As dialog, cancelled
    // Triggered directly because run() would queue a path for an Open dialog, and none is expected
    // here.
    if (command == u"open")
        menu("mnuOpen"); // no Open dialog may follow
    else
        run(command);

    // The question, then the Save As dialog or the error; nothing after them.
    QCOMPARE(dialogs->shown.size(), 2);
    QCOMPARE(dialogs->shown[0].buttons, Dialogs::Buttons::SaveDiscardCancel);
    if (untitled) {
        QCOMPARE(dialogs->shown[1].kind, Kind::SaveFile);
    } else {
        QVERIFY2(dialogs->shown[1].text.contains(QStringLiteral("read-only")),
                 qPrintable(dialogs->shown[1].text));
        QCOMPARE(fileBytes(file(QStringLiteral("a.txt"))), QByteArray("/afk \r\n"));
    }
    // Reuses the Cancel case: the window must still be open, with the script as it was before the
    // command.
    verifyWentOn(command, false, changed);
    QCOMPARE(window->untitled(), untitled);
    QCOMPARE(window->windowTitle(), caption);
}

void TestFileMenu::aFailedSaveOffersSaveAs_data() {
    QTest::addColumn<QList<Answer>>("answers"); // to the error boxes, one after the other
    QTest::addColumn<QStringList>("files");     // chosen in the Save As dialogs; empty cancels
    QTest::addColumn<QString>("savedAs");       // the file written in the end; empty: none

    // clang-format off
    QTest::newRow("OK") << QList<Answer>{Answer::Ok} << QStringList{} << "";
    QTest::newRow("Save As, another file") << QList<Answer>{Answer::SaveAs} << QStringList{"b.txt"} << "b.txt";
    QTest::newRow("Save As, cancelled") << QList<Answer>{Answer::SaveAs} << QStringList{""} << "";
    // Two failures in a row: Save fails on a.txt and Save As fails on the folder, each with a box
    // that offers Save As again. The second choice, c.txt, is then written.
    QTest::newRow("Save As onto a folder, then another file") << QList<Answer>{Answer::SaveAs, Answer::SaveAs} << QStringList{"folder", "c.txt"} << "c.txt";
    // clang-format on
}

// Save onto a file made read-only says why and offers Save As beside OK; either way the script
// stays in the window as it was, changed until it is written somewhere.
void TestFileMenu::aFailedSaveOffersSaveAs() {
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, files);
    QFETCH(QString, savedAs);

    QVERIFY(QDir(game_->path()).mkdir(QStringLiteral("Scripts/folder")));
    run(QStringLiteral("open a.txt"));
    QVERIFY(QFile::setPermissions(file(QStringLiteral("a.txt")), QFile::ReadOwner));
    run(QStringLiteral("click cmdChatSay"));
    const QString changed = window->script();
    // The setup is over, so from here on the record holds just the boxes and dialogs of this Save.
    dialogs->shown.clear();
    for (Answer answer : answers)
        dialogs->answers.enqueue(answer);
    for (const QString& name : files)
        dialogs->files.enqueue(name.isEmpty() ? QString() : file(name));
    menu("mnuSave");

    for (const ScriptedDialogs::Shown& shown : dialogs->messages()) {
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.buttons, Dialogs::Buttons::OkSaveAs);
    }
    // One error box for each answer. Together with the two empty queues below, this shows that
    // every reply was asked for and that nothing more was.
    QCOMPARE(dialogs->messages().size(), answers.size());
    QVERIFY(dialogs->answers.isEmpty());
    QVERIFY(dialogs->files.isEmpty());
    QCOMPARE(window->script(), changed);
    QCOMPARE(fileBytes(file(QStringLiteral("a.txt"))), QByteArray("/afk \r\n"));
    if (savedAs.isEmpty()) {
        QCOMPARE(window->currentFile(), file(QStringLiteral("a.txt")));
        // The failed save must not clear the mark, or the next New or Exit would drop the script
        // without asking.
        QVERIFY(window->isWindowModified());
    } else {
        // The script is plain ASCII here, so Latin-1 gives the same bytes as the game's character
        // set. The CR LF is the closing line end that Save adds.
        QCOMPARE(fileBytes(file(savedAs)), (changed + QStringLiteral("\r\n")).toLatin1());
        QCOMPARE(window->currentFile(), file(savedAs));
        QVERIFY(!window->isWindowModified());
    }
}

// openScript() is given its path, so it skips the Open dialog but still has to ask before it drops
// unsaved changes.
void TestFileMenu::openScriptAsksAndReads() {
    writeFile(file(QStringLiteral("b.txt")), "/bow \r\n");
    run(QStringLiteral("click cmdChatSay"));
    dialogs->answers.enqueue(Answer::Cancel);
    window->openScript(file(QStringLiteral("b.txt")));
    // Has to come before the second call, since it accepts exactly one message in the record.
    verifyAskedAlone();
    QCOMPARE(window->script(), QStringLiteral("/say \"msg\"\r\n"));

    dialogs->answers.enqueue(Answer::Discard);
    window->openScript(file(QStringLiteral("b.txt")));
    // The text before is left empty because verifyWentOn() doesn't look at it when an Open went
    // on.
    verifyWentOn(QStringLiteral("open"), true, {});
    QCOMPARE(dialogs->messages().size(), 2);
    QCOMPARE(dialogs->shown.size(), 2); // no Open dialog
}

// The moc file is included after this because the Q_OBJECT class stands in a source file. Its
// generated code has to see the class, and Qt Test finds the test slots through it.
QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
