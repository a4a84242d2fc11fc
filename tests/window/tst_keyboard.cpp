// SPDX-License-Identifier: GPL-3.0-or-later
// The main window from the keyboard: the Tab order, the command finder, the blanks stepped through
// with F3 and Shift+F3, and undo and redo and the File menu's keys whichever control has the focus.
#include "core/game/gamecommands.h"
#include "core/script/commandfilter.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "settings/settingswindow.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Drives a real main window with simulated clicks and keys and checks where the focus goes, what
// the script holds and which menu items fire. Data functions describe a case as short step
// strings; act() turns each into a click or typing, and press() sends a key to whichever window
// has the focus, so menu shortcuts take part. Results are read back through the script, the text
// boxes and the focus widget. Most cases depend on the order of their steps, because each key
// lands where the step before it left the focus. init() and cleanup() give every data row a new
// window.
class TestKeyboard : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabFollowsTheFrames_data();
    void tabFollowsTheFrames();
    void everyRowShowsWhatChoosingItAdds();
    void choosingARow_data();
    void choosingARow();
    void everyGameCommandIsFound();
    void escapeChangesNothing();
    void blanks_data();
    void blanks();
    void blanksFilledByTyping();
    void undoFromAnyFocus_data();
    void undoFromAnyFocus();
    void textBoxUndoesItsOwnFirst();
    void fileKeysFromAnyFocus_data();
    void fileKeysFromAnyFocus();

private:
    // A key pressed as the window system delivers it: to the active window, through shortcuts.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // The window is looked up at each press, so keys follow the focus when another window
        // takes it. Some window of the program must be active, because focusWindow() is null
        // otherwise.
        QTest::keyClick(QApplication::focusWindow(), key, modifiers);
    }
    // Opens the finder with Ctrl+K; its search box has the focus.
    QLineEdit* openFinder() {
        press(Qt::Key_K, Qt::ControlModifier);
        auto* search = child<QLineEdit>("txtFind");
        // QTRY_COMPARE leaves its function with a bare return when it fails, which a function
        // returning a pointer can't have, so a lambda holds it. A failure is recorded, but
        // openFinder() still goes on and returns the box.
        [&] { QTRY_COMPARE(QApplication::focusWidget(), search); }();
        return search;
    }
    // "name=text" types into a box, "name" clicks a control, "emote:entry" clicks an emote.
    void act(const QString& step) {
        // The prefix is tested first and cut off by its six characters, so "emote:Bow" clicks Bow.
        // A step with "=" is split at the first one only, so the text may hold more of them:
        // "txtPetName=Rex" types Rex. The script box is clicked on its viewport, the child widget
        // that takes mouse events in a scroll area. Anything else is a plain click.
        if (step.startsWith(u"emote:"))
            clickEmote(step.sliced(6));
        else if (step.contains(u'='))
            type(step.section(u'=', 0, 0), step.section(u'=', 1));
        else if (step == u"txtScript")
            QTest::mouseClick(window->scriptBox()->viewport(), Qt::LeftButton);
        else
            click(step);
    }
};

void TestKeyboard::init() {
    startWindow();
}

void TestKeyboard::cleanup() {
    stopWindow();
}

// Each row is a single Tab or Shift+Tab from one control, with the object name that must have the
// focus afterwards.
void TestKeyboard::tabFollowsTheFrames_data() {
    QTest::addColumn<QString>("option"); // the Comm Menu option chosen first
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("back"); // Shift+Tab
    QTest::addColumn<QString>("to");

    // clang-format off
    QTest::newRow("script box to the frame right of it") << "optOrg" << "txtScript" << false << "cmdCh1";
    QTest::newRow("Chat Variables to Pet Name") << "optOrg" << "cmdCh9" << false << "txtPetName";
    QTest::newRow("Pet Name to the pet buttons") << "optOrg" << "txtPetName" << false << "cmdAttack";
    QTest::newRow("a frame's rows from left to right") << "optOrg" << "cmdAttack" << false << "CmdRename";
    QTest::newRow("a row's end to the next row") << "optOrg" << "CmdRename" << false << "cmdFollow";
    QTest::newRow("Pet Commands to Targeting") << "optOrg" << "txtPetName2" << false << "cmdChrName";
    QTest::newRow("Chat Commands to Comm Menu") << "optOrg" << "cmdPetGM" << false << "optOrg";
    // From chColor the next stop depends on the panel chosen: cmdOrgCreate for optOrg, and in the
    // two rows below cmdSysMacro for optSys and cmdVHelp for opVoice.
    QTest::newRow("Comm Menu to Org Comm.") << "optOrg" << "chColor" << false << "cmdOrgCreate";
    QTest::newRow("Comm Menu to System Commands") << "optSys" << "chColor" << false << "cmdSysMacro";
    QTest::newRow("Comm Menu to Voice") << "opVoice" << "chColor" << false << "cmdVHelp";
    QTest::newRow("the panel to the delay") << "optOrg" << "cmdOrgDisband" << false << "cmdDelay";
    QTest::newRow("the delay to its box") << "optOrg" << "cmdDelay" << false << "txtDelay";
    QTest::newRow("Enter to the emote list") << "optOrg" << "cmdEnter" << false << "listEmotes";
    QTest::newRow("back from the script box") << "optOrg" << "txtScript" << true << "listEmotes";
    QTest::newRow("back from the pet buttons") << "optOrg" << "cmdAttack" << true << "txtPetName";
    // clang-format on
}

// Tab goes through the frames in reading order from the script box, each frame's controls
// together, the Pet Name box just before the pet buttons that read it.
void TestKeyboard::tabFollowsTheFrames() {
    QFETCH(QString, option);
    QFETCH(QString, from);
    QFETCH(bool, back);
    QFETCH(QString, to);
    // The panel has to be chosen before the focus is set, because it decides what Tab can reach
    // and the click itself may move the focus.
    click(option);
    window->activateWindow();
    // focusWidget() is null while no window of the program is active, so the focus checks below
    // need this wait.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* start = from == u"txtScript" ? window->scriptBox() : child<QWidget>(from);
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    QTest::keyClick(start, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* at = QApplication::focusWidget();
    // Stops here when the key left nothing focused, before the name is read through a null
    // pointer.
    QVERIFY(at);
    QCOMPARE(at->objectName(), to);
}

// Every row, chosen in turn with boxes filled in, adds to the script or the new pet name exactly
// the text the row showed.
void TestKeyboard::everyRowShowsWhatChoosingItAdds() {
    // Some controls write the text of a box into the script, as "/viewdist 50" comes from
    // txtSysViewDist. With the boxes filled, the rows of such controls have to show these values
    // too.
    for (const char* step :
         {"txtPetName=Rex", "txtGroup=Trade", "txtSysViewDist=50", "txtSysCharDist=70",
          "txtSysCaV=far", "txtPetName2=Bob", "txtDelay=1.5"})
        act(QString::fromLatin1(step));
    ScriptBox* box = window->scriptBox();
    QLineEdit* search = openFinder();
    auto* list = child<QListWidget>("listFound");
    // Counted with nothing typed in the search box, so this is the full list. Each later opening
    // must show the same number, or the row index would point at something else.
    const int rows = list->count();
    QVERIFY(rows > 0);
    press(Qt::Key_Escape);

    for (int row = 0; row < rows; ++row) {
        // Emptied for each row, so that the whole script afterwards is what this one row added.
        box->setScript(QString());
        openFinder();
        QCOMPARE(list->count(), rows);
        list->setCurrentRow(row);
        const QStringList shown = list->currentItem()->text().split(u'\n');
        // A row's text is three lines: a title, the text it adds and a description ending in a
        // full stop. The count is checked first, since a failing QCOMPARE returns before the
        // indexes below are used.
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown[2].endsWith(u'.'), qPrintable(shown[0]));
        // Return goes to the search box although the row was picked in the list: the box acts on
        // the list's current row.
        QTest::keyClick(search, Qt::Key_Return);
        const QString added = window->script();
        QVERIFY2(!added.isEmpty(), qPrintable(shown[0]));
        // The script's text can end its line, as "/camp\r\n" does, while the row has a single line
        // for it. oneLine() brings the added text to the form that the row must show.
        QCOMPARE(shown[1], commandfilter::oneLine(added));
    }
}

// Each row gives the steps taken before the finder opens, the words typed, the number of Down
// presses, the text the script must gain and the whole text of the new pet name box.
void TestKeyboard::choosingARow_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("newPetName");

    // clang-format off
    QTest::newRow("a button of a panel out of view") << QStringList{"optOrg"} << "camp" << 0 << "/camp\r\n" << "";
    QTest::newRow("a hidden button beyond the edge") << QStringList{} << "charater" << 0 << "%m " << "";
    QTest::newRow("another hidden button") << QStringList{} << "curent targ" << 0 << "%f " << "";
    QTest::newRow("an emote") << QStringList{} << "bow" << 0 << "/bow\r\n" << "";
    // The step beforehand already writes /bow once and leaves Bow selected. Choosing it again must
    // write a second one, even though the selection in the emote list doesn't change.
    QTest::newRow("an emote already selected") << QStringList{"emote:Bow"} << "bow" << 0 << "/bow\r\n" << "";
    // With ckPetColor ticked the swatch goes to the new pet name, so the script column is empty
    // and "Rex" gains two characters.
    QTest::newRow("a swatch into the pet name") << QStringList{"chColor", "ckPetColor", "txtPetName2=Rex"} << "ivory" << 0 << "" << "Rex--";
    // The colour frame isn't opened first here. The swatch adds its two control characters and no
    // line end.
    QTest::newRow("a swatch out of view into the script") << QStringList{} << "red" << 0 << "\x10\x17" << "";
    QTest::newRow("a control reading its box") << QStringList{"txtSysViewDist=50"} << "view distance" << 0 << "/viewdist 50\r\n" << "";
    QTest::newRow("a pet command naming the pet") << QStringList{"txtPetName=Rex"} << "attack" << 0 << "/pet Rex attack\r\n" << "";
    QTest::newRow("Down moves to the second") << QStringList{} << "heal" << 1 << "/pet heal\r\n" << "";
    QTest::newRow("Down stops at the last") << QStringList{} << "lay camp" << 3 << "/camp\r\n" << "";
    // The parts in angle brackets are written as they stand; they have the form of the blanks that
    // F3 steps through.
    QTest::newRow("a game command with no button") << QStringList{} << "/option" << 0 << "/option <name> <value>\r\n" << "";
    QTest::newRow("a command of the game's chat") << QStringList{} << "/text" << 0 << "/text <text>\r\n" << "";
    QTest::newRow("one of the ten emotes after the sixty") << QStringList{} << "kiss high" << 0 << "/kisshigh\r\n" << "";
    // clang-format on
}

void TestKeyboard::choosingARow() {
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(QString, script);
    QFETCH(QString, newPetName);

    for (const QString& step : before)
        act(step);
    // Taken after the steps, which may write to the script themselves, so that only the row's own
    // text is compared below.
    const QString start = window->script();
    QLineEdit* search = openFinder();
    QTest::keyClicks(search, typed);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(search, Qt::Key_Down);
    // The Down keys move the current row while the focus stays in the search box, so Return can be
    // sent there too.
    QCOMPARE(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Return);

    QCOMPARE(window->script(), start + script);
    QCOMPARE(window->newPetNameBox()->text(), newPetName);
    QVERIFY(!child<QWidget>("frmFindCommand")->isVisible());
    // The focus may come back only once events have been handled, hence the polling compare.
    QTRY_COMPARE(QApplication::focusWidget(), window->scriptBox());
}

// Every command of the game is in the finder: as a control that writes it, or as a line of its
// own; none twice.
void TestKeyboard::everyGameCommandIsFound() {
    openFinder();
    auto* list = child<QListWidget>("listFound");
    // Commands are told apart by address. This works only while find() returns pointers into the
    // same list that commands() hands out, which the loop at the end relies on.
    QSet<const gamecommands::Command*> found;
    QStringList gameRows;
    for (int row = 0; row < list->count(); ++row) {
        const QStringList shown = list->item(row)->text().split(u'\n');
        const QStringView text = QStringView(shown[1]).trimmed();
        // Rows that add something other than a slash command, such as "%m " or a colour, are
        // passed over.
        if (!text.startsWith(u'/'))
            continue;
        // "/org kick <who>" gives the words org, kick and <who>, and the first two are looked up.
        // For a single word such as "/camp", value(1) gives an empty view where an index would run
        // past the end. At least one word must follow the slash.
        const QList<QStringView> words = text.sliced(1).split(u' ', Qt::SkipEmptyParts);
        if (const gamecommands::Command* command = gamecommands::find(words[0], words.value(1)))
            found.insert(command);
        if (shown[0].endsWith(QStringLiteral("Game Commands")))
            gameRows << shown[1];
    }
    for (const gamecommands::Command& command : gamecommands::commands())
        QVERIFY2(found.contains(&command), command.writes);
    // A set drops duplicates, so the sizes are equal only when no game row appears twice.
    QCOMPARE(QSet<QString>(gameRows.begin(), gameRows.end()).size(), gameRows.size());
    // Say has a button of its own, cmdChatSay, so it must not be listed a second time as a game
    // row.
    QVERIFY(!gameRows.contains(QStringLiteral("/say <text>")));
    press(Qt::Key_Escape);
}

void TestKeyboard::escapeChangesNothing() {
    // Gives the script a line to start with, so that both a loss and an addition would show after
    // Escape.
    click(QStringLiteral("cmdChatSay"));
    QLineEdit* search = openFinder();
    QWidget* finder = child<QWidget>("frmFindCommand");
    QTest::keyClicks(search, QStringLiteral("camp"));
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(!finder->isVisible());
    QCOMPARE(window->script(), QStringLiteral("/say \"msg\"\r\n"));

    // The same window opens again, emptied, with every row.
    search = openFinder();
    QCOMPARE(child<QWidget>("frmFindCommand"), finder);
    QCOMPARE(search->text(), QString());
    // The first row is current again, so Return straight after opening has a row to act on.
    QCOMPARE(child<QListWidget>("listFound")->currentRow(), 0);
    QVERIFY(child<QListWidget>("listFound")->count() > 1);
}

void TestKeyboard::blanks_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys"); // "n" for F3, "p" for Shift+F3
    QTest::addColumn<int>("start");    // of the selection after the keys
    QTest::addColumn<int>("end");

    // The first line's blanks stand at 5..11 and 12..17, "msg" with its quotation marks, the
    // second's at 28..33.
    const QString two = QStringLiteral("/say <name> \"msg\"\n/org kick <who>");
    // clang-format off
    QTest::newRow("next from the start") << two << 0 << "n" << 5 << 11;
    QTest::newRow("next from inside one") << two << 7 << "n" << 12 << 17;
    QTest::newRow("next of a selected one") << two << 0 << "nn" << 12 << 17;
    // Position 16 lies inside "msg" at 12..17. That blank is passed over, and the next one is on
    // the second line.
    QTest::newRow("next on a later line") << two << 16 << "n" << 28 << 33;
    QTest::newRow("next wraps to the top") << two << 30 << "n" << 5 << 11;
    QTest::newRow("next from the end wraps") << two << 33 << "n" << 5 << 11;
    // The four presses select 5..11, 12..17, 28..33 and then 5..11 again.
    QTest::newRow("all the way round") << two << 0 << "nnnn" << 5 << 11;
    QTest::newRow("previous of a selected one") << two << 0 << "np" << 28 << 33;
    QTest::newRow("previous on an earlier line") << two << 24 << "p" << 12 << 17;
    // Going back from inside a blank selects that same blank, whereas going forward from inside
    // one leaves it for the next.
    QTest::newRow("previous from inside one") << two << 30 << "p" << 28 << 33;
    QTest::newRow("previous wraps to the bottom") << two << 3 << "p" << 28 << 33;
    // From 33 the first press selects 28..33, which ends at the caret, the second 12..17, and F3
    // then returns to 28..33.
    QTest::newRow("previous then next") << two << 33 << "ppn" << 28 << 33;
    QTest::newRow("the only blank, from after it") << "/me \"Emote\" now" << 14 << "n" << 4 << 11;
    QTest::newRow("the only blank, previous from before it") << "/me \"Emote\" now" << 1 << "p" << 4 << 11;
    // Without a blank the caret stays where it was and nothing is selected, so start and end are
    // equal.
    QTest::newRow("no blank: next") << "/afk \n/camp " << 3 << "n" << 3 << 3;
    QTest::newRow("no blank: previous") << "/afk \n/camp " << 8 << "p" << 8 << 8;
    QTest::newRow("empty script") << "" << 0 << "np" << 0 << 0;
    // clang-format on
}

void TestKeyboard::blanks() {
    QFETCH(QString, script);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(int, start);
    QFETCH(int, end);

    ScriptBox* box = window->scriptBox();
    box->setScript(script);
    // Positions count a line break as one character, which is why the rows write "\n" and the text
    // can be compared unchanged at the end.
    QTextCursor at(box->document());
    at.setPosition(caret);
    box->setTextCursor(at);
    for (QChar key : keys)
        press(Qt::Key_F3, key == u'p' ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(box->textCursor().selectionStart(), start);
    QCOMPARE(box->textCursor().selectionEnd(), end);
    // Stepping only selects; it must not change the text.
    QCOMPARE(box->toPlainText(), script);
}

// With the focus where the click left it, on the button.
void TestKeyboard::blanksFilledByTyping() {
    click(QStringLiteral("cmdChatTell"));
    press(Qt::Key_F3);
    // Typed into whatever has the focus now. F3 must therefore have moved it from the button to
    // the script box, with the blank selected so that the first letter replaces it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bob"));
    press(Qt::Key_F3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hi"));
    // The quotation marks go with the blank: none show in chat.
    QCOMPARE(window->script(), QStringLiteral("/tell Bob hi\r\n"));
}

void TestKeyboard::undoFromAnyFocus_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("redoKey");
    QTest::addColumn<Qt::KeyboardModifiers>("redoModifiers");

    // Declared as KeyboardModifiers because a value streamed into a row must have exactly the type
    // of its column; the bare enum value is another type.
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers ctrlShift(Qt::ControlModifier | Qt::ShiftModifier);
    // clang-format off
    QTest::newRow("a clicked button, Ctrl+Y") << QStringList{"cmdChatAfk"} << "cmdChatAfk" << Qt::Key_Y << ctrl;
    QTest::newRow("a clicked button, Ctrl+Shift+Z") << QStringList{"cmdChatAfk"} << "cmdChatAfk" << Qt::Key_Z << ctrlShift;
    QTest::newRow("the emote list") << QStringList{"emote:Bow"} << "listEmotes" << Qt::Key_Y << ctrl;
    QTest::newRow("the script box") << QStringList{"cmdChatAfk", "txtScript"} << "txtScript" << Qt::Key_Z << ctrlShift;
    // The box is clicked but nothing is typed in it, so its own history is empty and the key must
    // reach the script.
    QTest::newRow("a text box with nothing to undo") << QStringList{"cmdChatAfk", "txtDelay"} << "txtDelay" << Qt::Key_Y << ctrl;
    // clang-format on
}

// Say is clicked, then the steps add one more line and leave the focus on a control.
void TestKeyboard::undoFromAnyFocus() {
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);
    QFETCH(Qt::Key, redoKey);
    QFETCH(Qt::KeyboardModifiers, redoModifiers);

    const QString say = QStringLiteral("/say \"msg\"\r\n");
    click(QStringLiteral("cmdChatSay"));
    for (const QString& step : steps)
        act(step);
    const QString full = window->script();
    // Makes sure that the steps added something after the Say line; otherwise one undo would
    // remove that line instead.
    QVERIFY(full.startsWith(say) && full != say);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);

    press(Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the last addition alone, and the redo below must restore the same text
    // exactly.
    QCOMPARE(window->script(), say);
    press(redoKey, redoModifiers);
    QCOMPARE(window->script(), full);
}

// Two histories answer the same keys while the focus stays in the box. Undo empties the box and
// then the script; redo fills them in that same order, box first.
void TestKeyboard::textBoxUndoesItsOwnFirst() {
    click(QStringLiteral("cmdChatSay"));
    auto* petName = child<QLineEdit>("txtPetName");
    QTest::mouseClick(petName, Qt::LeftButton);
    QTest::keyClicks(petName, QStringLiteral("Rex"));
    // The menu item is enabled with the focus in the text box too, or its shortcut wouldn't fire.
    QVERIFY(child<QAction>("mnuUndo")->isEnabled());

    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(petName->text(), QString());
    QCOMPARE(window->script(), QStringLiteral("/say \"msg\"\r\n"));
    // The box has nothing more to undo: the script's turn.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->script(), QString());
    QCOMPARE(petName->text(), QString());
    // Redo likewise: the box first, then the script.
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(petName->text(), QStringLiteral("Rex"));
    QCOMPARE(window->script(), QString());
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->script(), QStringLiteral("/say \"msg\"\r\n"));
    QCOMPARE(QApplication::focusWidget(), petName);
}

void TestKeyboard::fileKeysFromAnyFocus_data() {
    QTest::addColumn<QStringList>("steps"); // after a click on Say, which changes the script
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("keys");

    // Each place pairs the control that must hold the focus with the steps that bring it there.
    // For txtPetName a click comes first, then typing, so that the box has text of its own.
    const QList<std::pair<const char*, QStringList>> places = {
        {"txtScript", {"txtScript"}},
        {"cmdChatAfk", {"cmdChatAfk"}},
        {"listEmotes", {"emote:Bow"}},
        {"txtPetName", {"txtPetName", "txtPetName=Rex"}},
    };
    const QList<std::pair<const char*, const char*>> items = {
        {"mnuNew", "Ctrl+N"},          {"mnuOpen", "Ctrl+O"}, {"mnuSave", "Ctrl+S"},
        {"mnuSaveAs", "Ctrl+Shift+S"}, {"mnuExit", "Ctrl+Q"}, {"mnuConfig", "Ctrl+,"},
    };
    // Four places times six items make 24 rows, with names such as "Ctrl+N from txtScript".
    // addRow() takes a format, because the names are put together at run time.
    for (const auto& [focus, steps] : places) {
        for (const auto& [item, keys] : items)
            QTest::addRow("%s from %s", keys, focus) << steps << focus << item << keys;
    }
}

// Each key does what its menu item does, which shows the key.
void TestKeyboard::fileKeysFromAnyFocus() {
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);
    QFETCH(QString, item);
    QFETCH(QString, keys);

    auto* action = child<QAction>(item);
    QCOMPARE(action->shortcut(), QKeySequence(keys));
    QSignalSpy chosen(action, &QAction::triggered);
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("saved.txt"));
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    writeFile(other, "/lft\r\n");

    click(QStringLiteral("cmdChatSay"));
    for (const QString& step : steps)
        act(step);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    const QString script = window->script();

    // The script has changes: what drops it asks first.
    if (item == u"mnuNew" || item == u"mnuOpen" || item == u"mnuExit")
        dialogs->answers.enqueue(Dialogs::Answer::Discard);
    // Open gets two replies, one to the question about changes and one for the file to choose.
    // Both have to be queued before the key is pressed.
    if (item == u"mnuOpen")
        dialogs->files.enqueue(other);
    if (item == u"mnuSave" || item == u"mnuSaveAs")
        dialogs->files.enqueue(saved);
    // The first combination of the sequence is split into key and modifiers, so the key pressed
    // comes from the same text that the shortcut was compared with.
    const QKeySequence sequence(keys);
    press(sequence[0].key(), sequence[0].keyboardModifiers());

    // Exactly one trigger: the shortcut reached the menu item from this focus, and did so once.
    QCOMPARE(chosen.count(), 1);
    if (item == u"mnuNew") {
        QCOMPARE(window->script(), QString());
    } else if (item == u"mnuOpen") {
        QCOMPARE(window->script(),
                 QStringLiteral("/lft")); // the file's last line end is kept apart
    } else if (item == u"mnuSave" || item == u"mnuSaveAs") {
        // Only the beginning of the file is compared, so a further line end after the script would
        // not fail this.
        QVERIFY(fileBytes(saved).startsWith(script.toLatin1()));
        QCOMPARE(window->currentFile(), saved);
    } else if (item == u"mnuExit") {
        QVERIFY(!window->isVisible());
    } else {
        // The item left is mnuConfig. It opens the settings window and leaves the script alone, so
        // no question is queued for it.
        QVERIFY(window->settingsWindow() && window->settingsWindow()->isVisible());
        QCOMPARE(window->script(), script);
    }
}

// Generates main() with a QApplication and runs the slots. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
