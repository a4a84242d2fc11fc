// SPDX-License-Identifier: GPL-3.0-or-later
// The command palette clicked as a player clicks it: what each kind of control appends, the boxes
// some of them read, the delay, the emote list, the tab order and the captions' fit; and the
// palette and pet tools built for a host other than the main window.
#include "app/appearance.h"
#include "core/palette/palette.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "kit/commandhost.h"
#include "palette/builder.h"
#include "pets/pettools.h"
#include "pets/swatch.h"
#include "support/chars.h"
#include "support/mainwindowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

// Simulates clicks and keys on the main window's palette and compares the whole script afterwards,
// blanks and line ends included. The fixture starts a window before each test and stops it after,
// so each expected script counts from an empty box. The table-driven tests come in pairs: a slot
// ending in _data fills named columns, and the slot without that ending fetches them by the same
// names. One test goes without the main window's palette and collects what
// CommandHost::appendAsked carries from a palette built on a bare widget. QObject has to stay the
// first base class, as moc requires.
class TestPalette : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    // Qt Test finds these three by name: initTestCase() runs once before all tests, while init()
    // and cleanup() run around each test function and, where there is a table, around each of its
    // rows.
    void initTestCase();
    void init();
    void cleanup();

    // A _data slot is not a test of its own. Qt Test calls it to fill the table, then runs the
    // slot of the same name once per row.
    void buttonTexts_data();
    void buttonTexts();
    void appendsFollowTheClicks_data();
    void appendsFollowTheClicks();
    void petCommands_data();
    void petCommands();
    void boxCommands_data();
    void boxCommands();
    void buttonsWithoutAction();
    void delay_data();
    void delay();
    void delayRefusalAppendsNothing();
    void emoteClicks();
    void emoteKeyboard_data();
    void emoteKeyboard();
    void hiddenButtonsStayOutOfTheTabOrder();
    void everyControlFitsItsFrameAndCaption();
    void buildsForAHostOfItsOwn();
    void everyCommandSaysWhatItAddsAndDoes();
    void tooltipFollowsTheBoxes();
};

void TestPalette::initTestCase() {
    // Runs once, before init() starts the first window, so the windows all come up under the same
    // application-wide appearance.
    applyAppearance(*qApp);
}

void TestPalette::init() {
    startWindow();
}

void TestPalette::cleanup() {
    stopWindow();
}

// The texts most easily got wrong: trailing spaces before the line end, inner quotation marks,
// inline tokens without a line end.
void TestPalette::buttonTexts_data() {
    // The column names and types must match the QFETCH lines in buttonTexts(); a mismatch shows up
    // only when the test runs.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("appended");

    // clang-format off
    QTest::newRow("Say") << "cmdChatSay" << "/say \"msg\"\r\n";
    // The angle brackets belong to the appended text: they mark a blank for the player to fill in
    // later.
    QTest::newRow("Tell") << "cmdChatTell" << "/tell <name> \"msg\"\r\n";
    QTest::newRow("Emote") << "cmdChatEmote" << "/me \"Emote\"\r\n";
    QTest::newRow("Toggle AFK") << "cmdChatAfk" << "/afk\r\n";
    QTest::newRow("Invite Conf") << "cmdChatInvite" << "/invite <nick>\r\n";
    QTest::newRow("Conf Kick") << "cmdChatKick" << "/kick <nick>\r\n";
    QTest::newRow("Add Buddy") << "cmdChatABuddy" << "/cc addbuddy <name>\r\n";
    QTest::newRow("Delet Buddy") << "cmdChatRBuddy" << "/cc rembuddy <name>\r\n";
    QTest::newRow("Clear ? List") << "cmdCQBuddy" << "/cc rembuddy ?\r\n";
    // Unlike Tell, this command leaves no placeholder, only the blank after the word, and the line
    // end follows that blank.
    QTest::newRow("Ignore waits for its name") << "cmdChatIgnore" << "/ignore \r\n";
    QTest::newRow("Petition GM") << "cmdPetGM" << "/petition <message>\r\n";
    QTest::newRow("Leave") << "cmdOrgLeave" << "/org leave\r\n";
    QTest::newRow("Name") << "cmdOrgName" << "/org name <name>\r\n";
    QTest::newRow("Disband") << "cmdOrgDisband" << "/org disband\r\n";
    QTest::newRow("Department") << "cmdOrgDep" << "/org governingform <form>\r\n";
    QTest::newRow("Macro, with its blanks") << "cmdSysMacro" << "/macro <name> <command>\r\n";
    QTest::newRow("Lay Camp") << "cmdSysCamp" << "/camp\r\n";
    QTest::newRow("Char Age") << "cmdSysPlayTime" << "/played\r\n";
    QTest::newRow("Quit Game") << "cmdSysQuit" << "/quit\r\n";
    QTest::newRow("Suicide") << "cmdSysSuiside" << "/terminate\r\n";
    QTest::newRow("Follow Target") << "cmdSysFollow" << "/follow\r\n";
    QTest::newRow("Voice No") << "cmdVNo" << "/voice no\r\n";
    QTest::newRow("Target Self") << "cmdTargetSelf" << "/selectself\r\n";
    // From here on the inline tokens: each ends in a blank and has no line end, so the next click
    // continues the same line.
    QTest::newRow("Charater Name") << "cmdChrName" << "%m ";
    QTest::newRow("Current Selection") << "cmdCurSel" << "%t ";
    QTest::newRow("Fighting Target") << "cmdTarget" << "%f ";
    QTest::newRow("chat variable 9") << "cmdCh9" << "%9 ";
    QTest::newRow("Enter") << "cmdEnter" << "[ENTER]\r\n";
    // clang-format on
}

void TestPalette::buttonTexts() {
    QFETCH(QString, button);
    QFETCH(QString, appended);

    click(button);
    QCOMPARE(window->script(), appended);
    // The second click shows that the text joins on without an extra line break or blank. For Say
    // the script becomes two complete lines; for the token %m it becomes "%m %m " on one line.
    click(button);
    QCOMPARE(window->script(), appended + appended);
}

void TestPalette::appendsFollowTheClicks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("script");

    // clang-format off
    QTest::newRow("tokens share a line") << "" << QStringList{"cmdCh1", "cmdCh2"} << "%1 %2 ";
    QTest::newRow("token then command") << "" << QStringList{"cmdCurSel", "cmdChatSay"} << "%t /say \"msg\"\r\n";
    // The line break between the first two comes from the end of the /say command. The token then
    // opens the new line and, because it ends in a blank, /org ranks joins it there.
    QTest::newRow("command then token starts a new line") << "" << QStringList{"cmdChatSay", "cmdCurSel", "cmdOrgRanks"} << "/say \"msg\"\r\n%t /org ranks\r\n";
    // The typed line ends in a letter, so /afk needs a break before it; without one the script
    // would read "everyone/afk".
    QTest::newRow("typed text stands alone") << "/say Hello everyone" << QStringList{"cmdChatAfk"} << "/say Hello everyone\r\n/afk\r\n";
    QTest::newRow("typed text ending in a blank continues") << "/tell Bob " << QStringList{"cmdChrName", "cmdChatAfk"} << "/tell Bob %m /afk\r\n";
    // The token is set directly against the word, with neither a break nor a blank between: "hi"
    // and "%1 " give "hi%1 ".
    QTest::newRow("typed word, then a token continues it") << "hi" << QStringList{"cmdCh1"} << "hi%1 ";
    QTest::newRow("token then pet command") << "" << QStringList{"cmdCurSel", "cmdAttack"} << "%t /pet attack\r\n";
    QTest::newRow("hidden buttons") << "" << QStringList{"cmdCharName", "cmdTargetName"} << "%m %t ";
    // clang-format on
}

void TestPalette::appendsFollowTheClicks() {
    QFETCH(QString, typed);
    QFETCH(QStringList, buttons);
    QFETCH(QString, script);

    // Typed as key events, so the text gets into the script box by the same route as a player's
    // own. An empty string sends no key at all.
    QTest::keyClicks(window->scriptBox(), typed);
    for (const QString& b : buttons)
        click(b);
    QCOMPARE(window->script(), script);
}

void TestPalette::petCommands_data() {
    QTest::addColumn<QString>("petName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("every pet") << "" << "cmdAttack" << "/pet attack\r\n";
    QTest::newRow("chat ends in its quote") << "" << "cmdChat" << "/pet chat \"msg\"\r\n";
    QTest::newRow("named pet") << "Rex" << "cmdGuard" << "/pet Rex guard\r\n";
    QTest::newRow("name with a space is quoted") << "Big Rex" << "cmdFollow" << "/pet \"Big Rex\" follow\r\n";
    // Quotation marks that are already there are not doubled, so this row and the one before it
    // yield the same line.
    QTest::newRow("a name quoted by hand stays") << "\"Big Rex\"" << "cmdFollow" << "/pet \"Big Rex\" follow\r\n";
    // Only a truly empty box means every pet. One blank counts as a name and, since it contains a
    // space, is put in quotation marks.
    QTest::newRow("a lone space is a name") << " " << "cmdWait" << "/pet \" \" wait\r\n";
    QTest::newRow("named chat") << "Rex" << "cmdChat" << "/pet Rex chat \"msg\"\r\n";
    // The social order ends in a placeholder for its emote, with or without a pet name in front.
    QTest::newRow("social needs its emote") << "" << "cmdSocial" << "/pet social <emote>\r\n";
    QTest::newRow("named social") << "Rex" << "cmdSocial" << "/pet Rex social <emote>\r\n";
    // clang-format on
}

void TestPalette::petCommands() {
    QFETCH(QString, petName);
    QFETCH(QString, button);
    QFETCH(QString, line);

    type(QStringLiteral("txtPetName"), petName);
    click(button);
    // The whole script is compared, so putting the name into its box must not have written
    // anything by itself.
    QCOMPARE(window->script(), line);
    // A later change of the name leaves the line that is already written.
    type(QStringLiteral("txtPetName"), QStringLiteral("Other"));
    QCOMPARE(window->script(), line);
}

void TestPalette::boxCommands_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("view distance") << "optSys" << "txtSysViewDist" << "50" << "cmdSysView" << "/viewdist 50\r\n";
    // An empty distance box leaves the blank that precedes the number and no placeholder, in
    // contrast to the empty group below.
    QTest::newRow("empty char distance") << "optSys" << "txtSysCharDist" << "" << "cmdSysCharDist" << "/chardist \r\n";
    QTest::newRow("two distances") << "optSys" << "txtSysCaV" << "40 100" << "cmdSysCV" << "/char&viewdist 40 100\r\n";
    // The distance boxes are passed on unchecked: letters go through, and so does the trailing
    // blank. The delay box, by contrast, refuses what is not a number.
    QTest::newRow("letters taken as typed") << "optSys" << "txtSysCaV" << "far " << "cmdSysCV" << "/char&viewdist far \r\n";
    // With no group typed, a placeholder stands in its position, so the message part still follows
    // as the third part of the line.
    QTest::newRow("empty group") << "optOrg" << "txtGroup" << "" << "cmdChatGroup" << "/g <group name> \"msg\"\r\n";
    QTest::newRow("group") << "optOrg" << "txtGroup" << "Trade" << "cmdChatGroup" << "/g Trade \"msg\"\r\n";
    // clang-format on
}

void TestPalette::boxCommands() {
    QFETCH(QString, panel);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, line);

    click(panel);
    type(box, typed);
    click(button);
    // The comparison covers the entire script, so the click on the panel's option must append
    // nothing either.
    QCOMPARE(window->script(), line);
    // Adding the command neither clears nor tidies the box, so a second click would add the same
    // line again.
    QCOMPARE(child<QLineEdit>(box)->text(), typed);
}

void TestPalette::buttonsWithoutAction() {
    // The box is filled first, so that the empty script below cannot be put down to missing input.
    type(QStringLiteral("txtChName"), QStringLiteral("chan"));
    click(QStringLiteral("cmdSwChat"));
    // QString counts a null and an empty string as equal, so this holds for an empty script of
    // either kind.
    QCOMPARE(window->script(), QString());
}

void TestPalette::delay_data() {
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("start-up zero") << "0" << "/delay 0\r\n";
    QTest::newRow("two seconds") << "2" << "/delay 2000\r\n";
    // The number is spelled with the system locale's decimal mark, the way the box expects it; a
    // fixed "1.5" would fail where the mark is a comma. The line gets whole milliseconds: 1.5
    // times 1000 is 1500.
    QTest::newRow("fraction") << QLocale::system().toString(1.5) << "/delay 1500\r\n";
    // 0.0625 is exact in binary, so times 1000 it is exactly 62.5, a true tie. Rounding half to
    // even gives 62, where rounding half away from zero would give 63.
    QTest::newRow("half to even") << QLocale::system().toString(0.0625) << "/delay 62\r\n";
    // A negative number is not refused; it is converted like the others and no message appears.
    QTest::newRow("negative") << "-1" << "/delay -1000\r\n";
    // clang-format on
}

void TestPalette::delay() {
    QFETCH(QString, seconds);
    QFETCH(QString, line);

    // Checks the starting value before the row replaces it; the row with zero depends on the box
    // accepting just this text.
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtDelay"))->text(), QStringLiteral("0"));
    type(QStringLiteral("txtDelay"), seconds);
    click(QStringLiteral("cmdDelay"));
    QCOMPARE(window->script(), line);
    // A delay that can be written must not bring up a message as well.
    QVERIFY(dialogs->messages().isEmpty());
}

void TestPalette::delayRefusalAppendsNothing() {
    // A line is put in first, so that a refusal which cleared the script or added a stray break
    // would be noticed.
    click(QStringLiteral("cmdChatSay"));
    const QString before = window->script();
    // Three ways to be refused: no number, nothing at all, and too large. 2147483.648 seconds are
    // 2147483648 milliseconds, one more than a signed 32-bit integer can hold.
    for (const QString& bad :
         {QStringLiteral("soon"), QStringLiteral(""), QStringLiteral("2147483.648")}) {
        type(QStringLiteral("txtDelay"), bad);
        click(QStringLiteral("cmdDelay"));
        QCOMPARE(window->script(), before);
    }
    const QList<ScriptedDialogs::Shown> shown = dialogs->messages();
    // Exactly one message for each of the three bad values: none is dropped silently and none is
    // reported twice.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].icon, Dialogs::Icon::Exclamation);
    QVERIFY(shown[0].text.contains(QStringLiteral("number of seconds")));
    // The message names the largest delay, 2147483647 milliseconds, as seconds with three
    // decimals. QLocale puts group separators into large numbers by default, and the message shows
    // the number without them, so they are taken out here.
    QVERIFY(shown[0].text.contains(QLocale::system()
                                       .toString(2147483.647, 'f', 3)
                                       .remove(QLocale::system().groupSeparator())));
}

void TestPalette::emoteClicks() {
    auto* list = child<QListWidget>(QStringLiteral("listEmotes"));
    // The sixty entries the list always had, then the game's ten others.
    QCOMPARE(list->count(), 70);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Angry"));
    QCOMPARE(list->item(59)->text(), QStringLiteral("YMCA"));
    QCOMPARE(list->item(60)->text(), QStringLiteral("Adjust"));

    // The typed word has no line end, so the first emote has to start a line of its own, as the
    // palette's commands do.
    QTest::keyClicks(window->scriptBox(), QStringLiteral("hello"));
    clickEmote(QStringLiteral("Wave"));
    QCOMPARE(window->script(), QStringLiteral("hello\r\n/wave\r\n"));

    // Cross follows Cross Arms in the list; each appends its own command once per click.
    clickEmote(QStringLiteral("Cross"));
    // Clicking the entry that is already selected must append again, although the selection does
    // not change.
    clickEmote(QStringLiteral("Cross"));
    clickEmote(QStringLiteral("Cross Arms"));
    QCOMPARE(window->script(),
             QStringLiteral("hello\r\n/wave\r\n/cross\r\n/cross\r\n/crossarm\r\n"));
}

void TestPalette::emoteKeyboard_data() {
    QTest::addColumn<QStringList>("steps"); // "click:entry" clicks an entry, any other a key
    QTest::addColumn<QString>("added");
    // clang-format off
    QTest::newRow("arrows only move") << QStringList{"click:Angry", "Down", "Down", "Down"} << "/angry\r\n";
    // Three entries below Angry is the one that appends /backflip. Return is the main Enter key,
    // while the name Enter in the next row means the one on the keypad.
    QTest::newRow("Enter adds the selected entry") << QStringList{"click:Angry", "Down", "Down", "Down", "Return"} << "/angry\r\n/backflip\r\n";
    QTest::newRow("keypad Enter adds") << QStringList{"click:Bow", "Up", "Enter"} << "/bow\r\n/blowkiss\r\n";
    QTest::newRow("Space adds") << QStringList{"click:Angry", "Down", "Space"} << "/angry\r\n/apachi\r\n";
    QTest::newRow("Enter twice adds twice") << QStringList{"click:Nod", "Return", "Return"} << "/nod\r\n/nod\r\n/nod\r\n";
    QTest::newRow("Home, End and the page keys only move") << QStringList{"click:Bow", "End", "Home", "PgDown", "PgUp", "PgDown"} << "/bow\r\n";
    // End goes to the last of the seventy entries, which appends /sleep.
    QTest::newRow("End, then Enter") << QStringList{"click:Bow", "End", "Return"} << "/bow\r\n/sleep\r\n";
    QTest::newRow("a typed letter only moves") << QStringList{"click:Angry", "w"} << "/angry\r\n";
    // The letter takes the selection to Wave. The Space right after it has to add that entry
    // rather than count as another letter of the search.
    QTest::newRow("a typed letter, then Space") << QStringList{"click:Angry", "w", "Space"} << "/angry\r\n/wave\r\n";
    QTest::newRow("a click on the selected entry adds again") << QStringList{"click:Cross", "click:Cross"} << "/cross\r\n/cross\r\n";
    // Two steps down from Strong #1 is Strong #3, which must not be added in passing; only the
    // clicked entries appear.
    QTest::newRow("a click after the keys moved") << QStringList{"click:Strong #1", "Down", "Down", "click:Strong #4"} << "/strong1\r\n/strong4\r\n";
    QTest::newRow("Strong #3") << QStringList{"click:Strong #4", "Up", "Return"} << "/strong4\r\n/strong3\r\n";
    QTest::newRow("past YMCA, the ten others") << QStringList{"click:YMCA", "Down", "Return"} << "/ymca\r\n/adjust\r\n";
    // clang-format on
}

// The keys as the window system delivers them, to the list that has the focus after a click.
void TestPalette::emoteKeyboard() {
    QFETCH(QStringList, steps);
    QFETCH(QString, added);
    // A widget holds the application's keyboard focus only while its window is active, so both the
    // focus checks and the key delivery below depend on this wait.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* list = child<QListWidget>(QStringLiteral("listEmotes"));
    for (const QString& step : steps) {
        if (step.startsWith(u"click:")) {
            // "click:" is six characters long, so the rest of the step is the entry's caption. No
            // caption may be mistaken for a key, which is why clicks carry the prefix.
            clickEmote(step.sliced(6));
            QCOMPARE(QApplication::focusWidget(), list);
            continue;
        }
        const QKeySequence key = QKeySequence::fromString(step);
        // Each step has to be a single key stroke, since only key[0] is sent; this stops on a step
        // that parses to none or to several.
        QVERIFY2(key.count() == 1, qPrintable(step));
        // Sent to the window and not to the list, so that Qt itself routes the key to the focused
        // widget.
        QTest::keyClick(QApplication::focusWindow(), key[0].key(), key[0].keyboardModifiers());
    }
    QCOMPARE(window->script(), added);

    // Clearing the script leaves the list and its selection.
    const QListWidgetItem* selected = list->currentItem();
    window->scriptBox()->clear();
    QCOMPARE(list->currentItem(), selected);
}

void TestPalette::hiddenButtonsStayOutOfTheTabOrder() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The tab walk starts in the script box, so the order checked below counts from there.
    QCOMPARE(QApplication::focusWidget(), window->scriptBox());

    // The frame right of the script box follows it.
    const QStringList expected = {"cmdCh1", "cmdCh2"};
    for (const QString& name : expected) {
        // The first press also shows that Tab leaves the script box instead of being typed into
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }

    // Every enabled button in view can be reached with the Tab key, and no hidden one.
    QSet<QWidget*> reached;
    // The walk begins at cmdCh2 and wraps round at the end of the chain, which brings in the
    // controls before it. The 200 presses must exceed the number of stops; if the palette outgrows
    // them, buttons are reported as unreachable.
    for (int i = 0; i < 200; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        // One comparison checks both directions: a visible button that was missed fails, and so
        // does a hidden one that was reached. Disabled buttons take no Tab focus and are passed
        // over.
        if (b->isEnabled())
            QVERIFY2(reached.contains(b) == b->isVisible(), qPrintable(b->objectName()));
    }
}

void TestPalette::everyControlFitsItsFrameAndCaption() {
    const QStringList beyondTheEdge = {"cmdCharName", "cmdTargetName", "cmdLogChat", "Command1"};
    for (QWidget* w : window->clientArea()->findChildren<QWidget*>()) {
        auto* frame = qobject_cast<QGroupBox*>(w->parentWidget());
        // Left out are widgets that do not sit directly in a group box, the four named exceptions,
        // and unnamed widgets.
        if (!frame || beyondTheEdge.contains(w->objectName()) || w->objectName().isEmpty())
            continue;
        // The frame's rect() and the child's geometry() are both in the frame's coordinates, so no
        // mapping is needed. Neither depends on visibility, so panels not in view are checked too.
        QVERIFY2(frame->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        // In a button's text a doubled ampersand is drawn as one, so measuring the raw text would
        // overstate the width.
        const QString caption =
            QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        // The caption must leave at least 4 pixels of the button's width: a button 60 wide may
        // carry a caption of up to 56.
        QVERIFY2(b->fontMetrics().horizontalAdvance(caption) <= b->width() - 4,
                 qPrintable(b->objectName()));
    }
    for (QLabel* l : window->clientArea()->findChildren<QLabel*>()) {
        if (!l->text().isEmpty())
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                     qPrintable(l->objectName()));
    }
}

namespace {

// A tooltip as the player reads it.
QString tipShown(const QString& tip) {
    // Going through a document undoes the HTML escapes, so placeholders come back with their angle
    // brackets. No-break spaces become plain blanks, so expected texts can be written with
    // ordinary ones.
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText().replace(QChar::Nbsp, u' ');
}

// The tooltip a control shows when the mouse rests on it now.
QString tipOnHover(QWidget* control) {
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
    // sendEvent() returns only after the control has handled the event. The tip must be read after
    // that, since it can be brought up to date during the handling.
    QApplication::sendEvent(control, &hover);
    // Takes down the popup the event may have opened, so that none stays over the window for later
    // steps.
    QToolTip::hideText();
    return tipShown(control->toolTip());
}

} // namespace

// Every button, swatch and emote says what it does, to the eye and to screen readers; a button
// that adds something shows that text too.
void TestPalette::everyCommandSaysWhatItAddsAndDoes() {
    click(QStringLiteral("chColor"));
    QList<QAbstractButton*> commands = window->clientArea()->findChildren<QAbstractButton*>();
    // Radio buttons and check boxes are QAbstractButtons as well; they are dropped because they
    // are not held to the rule for commands.
    commands.removeIf([](QAbstractButton* b) {
        return qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
    });
    // Guards the loop below, which would pass without checking anything if the search found few
    // buttons or none.
    QVERIFY(commands.size() > 80);
    for (QAbstractButton* b : std::as_const(commands)) {
        QVERIFY2(!b->accessibleDescription().isEmpty(), qPrintable(b->objectName()));
        // The tip has to contain the very sentence given to screen readers, so the two cannot
        // drift apart.
        QVERIFY2(tipShown(b->toolTip()).contains(b->accessibleDescription()),
                 qPrintable(b->objectName()));
    }
    auto* emotes = child<QListWidget>(QStringLiteral("listEmotes"));
    for (int row = 0; row < emotes->count(); ++row) {
        const QListWidgetItem* item = emotes->item(row);
        const QString does = item->data(Qt::AccessibleDescriptionRole).toString();
        QVERIFY2(does.endsWith(u'.'), qPrintable(item->text()));
        QVERIFY2(tipShown(item->toolTip()).contains(does), qPrintable(item->text()));
    }
    // The first line of a tip is the text that would be added. This entry is a good sample because
    // its command, /fishsize, cannot be derived from its caption.
    QCOMPARE(tipShown(emotes->findItems(QStringLiteral("Ft Size"), Qt::MatchExactly)[0]->toolTip())
                 .section(u'\n', 0, 0),
             QStringLiteral("/fishsize"));

    const QString tell = tipOnHover(child<QWidget>(QStringLiteral("cmdChatTell")));
    QCOMPARE(tell, QStringLiteral("/tell <name> \"msg\"\nSends msg privately to <name>."));
}

// The tooltip shows what a click would add at the moment it opens: the boxes as they stand.
void TestPalette::tooltipFollowsTheBoxes() {
    auto* attack = child<QWidget>(QStringLiteral("cmdAttack"));
    // The line break in the compared text makes this exact: the first line must be the whole
    // command with nothing after it.
    QVERIFY(tipOnHover(attack).startsWith(QStringLiteral("/pet attack\n")));
    // No click comes in between, so the second tip can only get the name from the box at the time
    // of the hover. The quoting is the same as in the appended line.
    type(QStringLiteral("txtPetName"), QStringLiteral("Big Rex"));
    QVERIFY(tipOnHover(attack).startsWith(QStringLiteral("/pet \"Big Rex\" attack\n")));

    type(QStringLiteral("txtDelay"), QStringLiteral("2"));
    const QString delay = tipOnHover(child<QWidget>(QStringLiteral("cmdDelay")));
    // The tip shows the converted value, 2 seconds as 2000, exactly as a click would write it.
    QVERIFY2(delay.startsWith(QStringLiteral("/delay 2000\n")), qPrintable(delay));
    QVERIFY(delay.contains(QStringLiteral("milliseconds")));

    // A command that waits for its argument shows its trailing blank.
    QVERIFY(tipOnHover(child<QWidget>(QStringLiteral("cmdChatIgnore")))
                .startsWith(QStringLiteral("/ignore \n")));
}

void TestPalette::buildsForAHostOfItsOwn() {
    // A bare client area with the frames the tables name stands in for the main window.
    QWidget client;
    ControlMap frames;
    for (const char* name :
         {"Frame5", "Frame6", "fmOrg", "fmSys", "fVoice", "fChatVar", "frmPetCom", "fColor"}) {
        auto* frame = new QGroupBox(&client);
        // The name is set before the frame is added, because add() gets nothing else to know it by
        // and the tables ask for frames by name. The client owns the frames as their parent.
        frame->setObjectName(QLatin1StringView(name));
        frames.add(frame);
    }
    // On the stack although it has a parent: it is declared after client, so it is destroyed first
    // and leaves the client's list of children. In the opposite order the client would delete it
    // as well.
    QLineEdit petName(&client);
    QStringList appended;
    ScriptedDialogs answers;
    // Declared after everything it is given, so the host is destroyed before the box, the dialogs
    // and the list that its signal fills.
    CommandHost host(&client, frames, &petName, answers, false);
    // Each signal becomes its own list entry, so the test can tell one append from two that happen
    // to join up.
    QObject::connect(&host, &CommandHost::appendAsked,
                     [&appended](const QString& text) { appended << text; });
    const ControlMap made = palette::buildPalette(host);
    pets::PetTools petTools = pets::buildRenameTools(host);
    // Comes after buildRenameTools() because it works on the tools made there; the swatch lRed is
    // later looked up among their controls.
    pets::addSwatches(host, petTools);

    // Every control of the tables comes back, standing where its group stands.
    for (const palette::Group& group : palette::groups()) {
        // A group without a frame stands directly on the client area.
        QWidget* parent = group.frame ? frames.get(group.frame) : &client;
        for (const palette::Control& c : group.controls)
            QVERIFY2(made.get(c.name)->parentWidget() == parent, c.name);
    }
    // The named lookup and the direct member must lead to the same box, not to two of them.
    QCOMPARE(petTools.controls.get<QLineEdit>("txtPetName2"), petTools.newPetName);

    // The controls append through the host and read its Pet Name box.
    petName.setText(QStringLiteral("Rex"));
    petTools.newPetName->setText(QStringLiteral("Spot"));
    made.get<QPushButton>("cmdAttack")->click();
    made.get<QPushButton>("cmdChatSay")->click();
    petTools.controls.get<QPushButton>("CmdRename")->click();
    petTools.controls.get<Swatch>("lRed")->click();
    // Four clicks give four entries in click order. Only the two pet commands carry the name Rex;
    // the swatch's characters come without a line end.
    QCOMPARE(appended, QStringList({"/pet Rex attack\r\n", "/say \"msg\"\r\n",
                                    "/pet Rex rename Spot\r\n", chars({16, 23})}));

    // A delay that cannot be written is refused through the host's dialogs, and appends nothing.
    const QStringList before = appended;
    made.get<QLineEdit>("txtDelay")->setText(QStringLiteral("soon"));
    made.get<QPushButton>("cmdDelay")->click();
    QCOMPARE(appended, before);
    // value(0) yields a default entry when no message was shown, so a missing refusal fails this
    // comparison instead of reading past the list.
    QCOMPARE(answers.messages().value(0).title, QStringLiteral("Delay (Sec.)"));
}

// Supplies main() and creates the QApplication that initTestCase() uses through qApp. The class is
// defined in a source file and not in a header, so the code moc generates for it has to be
// included after it.
QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
