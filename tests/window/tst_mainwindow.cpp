// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the player meets it: its start-up layout, the panel switch, the colour frame,
// the script box and its buffer, the Help menu and the user guide it opens.
#include "app/appearance.h"
#include "chatlog/chatlogwindow.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// A frame's place in twips, as the layout gives it.
QPoint at(int leftTwips, int topTwips) {
    // Fifteen twips make a pixel, so at(7440, 4200) is the point (496, 280). The division drops
    // any remainder.
    return {leftTwips / 15, topTwips / 15};
}

} // namespace

// Stands in for the desktop's handler of file: addresses, and keeps what it was asked to open.
class FileOpener : public QObject {
    Q_OBJECT
public:
    // The handler is registered for the whole process and calls the slot by its name, so "open"
    // must match the slot below.
    FileOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Gives file: addresses back to Qt's own handling, so that tests run later don't reach this
    // object.
    ~FileOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Kept in the order asked, so a test can check both which addresses came and that no more did.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Checks the window through its named child widgets and actions. Geometry is compared in pixels or
// twips, text through script(), and message boxes through the fixture's scripted dialogs, which
// record what was shown and reply from a queue. A new window is started for each test and each
// data row, so no panel, text or caret carries over.
class TestMainWindow : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    // Runs once, before init() builds the first window, so every window gets the same appearance;
    // the sizes and colours checked below are for that appearance.
    void initTestCase() { applyAppearance(*qApp); }
    void init();
    void cleanup();

    void startUpLayout();
    void startUpDisablesTheUnusedCommands();
    void panelSwitch_data();
    void panelSwitch();
    void sysThenOrgRestoresTheStartUpLayout();
    void colourToggle();
    void command1ContinuesTypedText();
    void bufferFollowsTypingDeletingAndAppending();
    void appendGoesToTheEndAndTheCaretStaysWhereItWas();
    void caretFollowsAClickFromTheEnd_data();
    void caretFollowsAClickFromTheEnd();
    void scriptBoxHoldsTheFocusFirst();
    void aboutAndHelp();
    void helpOffersTheUserGuide_data();
    void helpOffersTheUserGuide();
    void chatLogViewer();
    void cutCopyAndPast_data();
    void cutCopyAndPast();
    void copyRunLineAndMacro();
    void closingTheWindowEndsTheProgram_data();
    void closingTheWindowEndsTheProgram();

private:
    // A position relative to the frame's parent, so it doesn't change when the window is moved on
    // the screen.
    QPoint pos(const char* frame) { return child<QGroupBox>(frame)->pos(); }
};

void TestMainWindow::init() {
    startWindow();
}

void TestMainWindow::cleanup() {
    stopWindow();
}

void TestMainWindow::startUpLayout() {
    // "[*]" is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it as it
    // stands, while the title bar shows a mark or nothing in its place.
    QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza[*]"));
    // At 15 twips a pixel, the outer size is 665 by 489 pixels. The client area of 664 by 438
    // checked below leaves the rest of the height to the parts around it.
    QCOMPARE(window->outerWidthTwips(), 9975);
    QCOMPARE(window->outerHeightTwips(), 7335);
    QCOMPARE(window->clientArea()->size(), QSize(664, 438));
    // The window can grow, but not shrink below the layout.
    QCOMPARE(window->minimumSize(), window->size());
    QVERIFY(window->maximumSize().width() > window->width());

    QVERIFY(child<QRadioButton>("optOrg")->isChecked());
    QCOMPARE(pos("fmOrg"), at(7440, 4200));
    // The other panels are parked out of sight, and hidden.
    const QRect client = window->clientArea()->rect();
    for (const char* parked : {"fmSys", "fVoice"}) {
        // Being outside the client area isn't enough: a panel that is merely parked could still be
        // reached with Tab. isVisibleTo() checks that it is really hidden, whether or not the
        // window itself is shown.
        QVERIFY2(!client.intersects(child<QGroupBox>(parked)->geometry()), parked);
        QVERIFY(!child<QGroupBox>(parked)->isVisibleTo(window.get()));
    }
    QVERIFY(!child<QCheckBox>("chColor")->isChecked());
    QVERIFY(!child<QGroupBox>("fColor")->isVisible());

    // Every frame that stays in view lies wholly inside the client area.
    for (const char* frame :
         {"fEmotes", "fChatVar", "frmPetCom", "Frame5", "Frame6", "Frame9", "fmOrg"})
        QVERIFY2(client.contains(child<QGroupBox>(frame)->geometry()), frame);
    QCOMPARE(child<QGroupBox>("Frame9")->title(), QStringLiteral("Comm Menu"));

    // The buttons beyond the right edge are out of sight, and hidden.
    for (const char* beyond : {"cmdLogChat", "Command1"}) {
        QVERIFY2(!client.intersects(child<QPushButton>(beyond)->geometry()), beyond);
        QVERIFY(!child<QPushButton>(beyond)->isVisibleTo(window.get()));
    }
    QCOMPARE(window->clientArea()->palette().color(QPalette::Window), QColor(Qt::white));
}

void TestMainWindow::startUpDisablesTheUnusedCommands() {
    // Cut and Copy wait for a selection, the copy commands for a file.
    for (const char* item : {"mnuCut", "mnuCopy", "mnuCopyRunLine", "mnuCopyMacro"})
        QVERIFY2(!child<QAction>(item)->isEnabled(), item);
    for (const char* item : {"mnuNew", "mnuOpen", "mnuSave", "mnuSaveAs", "mnuExit", "mnuClear",
                             "mnuConfig", "mnuHelp", "mnuAbout", "mnuChatLog"})
        QVERIFY2(child<QAction>(item)->isEnabled(), item);
    // "Log Chat to File" stays disabled, and says how the game logs a chat window.
    QVERIFY(!child<QPushButton>("cmdLogChat")->isEnabled());
    QVERIFY(
        child<QPushButton>("cmdLogChat")->accessibleDescription().contains(u"\"Log messages\""));
    QVERIFY(child<QPushButton>("cmdLogChat")->toolTip().contains(u"Log messages"));
    QVERIFY(child<QPushButton>("Command1")->isEnabled());

    // Each item's caption and its keys, the one the menu shows first.
    const auto itemsOf = [this](const char* menu) {
        // Builds one string for each item, with "-" for a separator and the "&" of the caption
        // kept. Several shortcuts are joined by "; ", so Redo comes out as "Redo Ctrl+Shift+Z;
        // Ctrl+Y".
        QStringList texts;
        for (QAction* a : child<QMenu>(menu)->actions()) {
            QString text = a->isSeparator() ? QStringLiteral("-") : a->text();
            if (!a->shortcuts().isEmpty())
                text += u' ' + QKeySequence::listToString(a->shortcuts());
            texts << text;
        }
        return texts;
    };
    QCOMPARE(itemsOf("mnuFile"),
             QStringList({"&New Ctrl+N", "New from &Template...", "-", "&Open Ctrl+O",
                          "Open &From Scripts", "&Recent Scripts", "&Save Ctrl+S",
                          "Save &As Ctrl+Shift+S", "-", "E&xport Scripts...", "&Import Scripts...",
                          "-", "Copy Run Line", "Copy as Macro", "-", "&Exit Ctrl+Q"}));
    QCOMPARE(itemsOf("mnuView"), QStringList({"Run Preview F5", "Scripts F6"}));
    const QStringList edit = itemsOf("mnuE1");
    // For these three only the first key is fixed; others may follow it in the list. The rest of
    // the menu is compared exactly from the fourth entry on.
    QVERIFY2(edit[0].startsWith(u"Cut Ctrl+X") && edit[1].startsWith(u"Copy Ctrl+C") &&
                 edit[2].startsWith(u"Past Ctrl+V"),
             qPrintable(edit.mid(0, 3).join(u" / ")));
    QCOMPARE(edit.mid(3),
             QStringList({"-", "Clear", "-", "Undo Ctrl+Z", "Redo Ctrl+Shift+Z; Ctrl+Y", "-",
                          "Find Command... Ctrl+K", "Next Blank F3", "Previous Blank Shift+F3", "-",
                          "Colour for Chat", "Insert Link... Ctrl+L", "Plain Quotes and Dashes"}));
    QCOMPARE(itemsOf("mnuTools"), QStringList({"View Chat Log", "-", "Preferences Ctrl+,"}));
    // Nothing to undo or redo yet; the rest can be chosen at once.
    QVERIFY(!child<QAction>("mnuUndo")->isEnabled());
    QVERIFY(!child<QAction>("mnuRedo")->isEnabled());
    for (const char* item : {"mnuFindCommand", "mnuNextBlank", "mnuPrevBlank"})
        QVERIFY2(child<QAction>(item)->isEnabled(), item);
}

// In both rows the chosen panel stands at (7440, 4200), the place that fmOrg has at start-up. The
// others lie outside the client area of 664 by 438 pixels: a top of 7680 twips is 512 pixels,
// below its bottom, and a left of 9960 is 664, just past its right edge.
void TestMainWindow::panelSwitch_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QPoint>("org");
    QTest::addColumn<QPoint>("sys");
    QTest::addColumn<QPoint>("voice");

    QTest::newRow("Sys Com") << "optSys" << at(4800, 7680) << at(7440, 4200) << at(9960, 4080);
    QTest::newRow("Voice") << "opVoice" << at(4800, 7680) << at(7440, 7680) << at(7440, 4200);
}

void TestMainWindow::panelSwitch() {
    QFETCH(QString, option);
    QFETCH(QPoint, org);
    QFETCH(QPoint, sys);
    QFETCH(QPoint, voice);

    click(option.toLatin1().constData());
    QCOMPARE(pos("fmOrg"), org);
    QCOMPARE(pos("fmSys"), sys);
    QCOMPARE(pos("fVoice"), voice);
    // The pet and chat variable frames above the panel stay in place whichever option is chosen.
    QCOMPARE(pos("frmPetCom"), at(7440, 840));
    QCOMPARE(pos("fChatVar"), at(7440, 120));
}

void TestMainWindow::sysThenOrgRestoresTheStartUpLayout() {
    const QStringList frames = {"fmOrg", "fmSys", "fVoice", "frmPetCom", "fChatVar", "Frame6"};
    // Filled in the order of the frames list, so an index means the same frame in both; 0 is
    // fmOrg.
    QList<QPoint> startUp;
    for (const QString& f : frames)
        startUp << pos(f.toLatin1().constData());

    click("optSys");
    // Shows that the first click really moved the panel. Without this the comparison below would
    // also hold if neither click did anything.
    QVERIFY(pos("fmOrg") != startUp[0]);
    click("optOrg");
    for (qsizetype i = 0; i < frames.size(); ++i)
        QCOMPARE(pos(frames[i].toLatin1().constData()), startUp[i]);
    QVERIFY(child<QRadioButton>("optOrg")->isChecked());
}

void TestMainWindow::colourToggle() {
    // A panel other than the start-up one is chosen, so that a colour toggle that put the start-up
    // layout back would be noticed.
    click("opVoice");
    const QPoint panel = pos("fVoice");

    click("chColor");
    // The window grows by 8175 - 7335 = 840 twips, which is 56 pixels, and the client area by the
    // same, from 438 to 494. The width stays as it was.
    QCOMPARE(window->outerHeightTwips(), 8175);
    QCOMPARE(window->outerWidthTwips(), 9975);
    QCOMPARE(window->clientArea()->size(), QSize(664, 494));
    QVERIFY(child<QGroupBox>("fColor")->isVisible());
    // The room gained must hold the whole frame, not just part of it.
    QVERIFY(window->clientArea()->rect().contains(child<QGroupBox>("fColor")->geometry()));
    QCOMPARE(pos("fVoice"), panel);

    click("chColor");
    QCOMPARE(window->outerHeightTwips(), 7335);
    QCOMPARE(window->clientArea()->size(), QSize(664, 438));
    QVERIFY(!child<QGroupBox>("fColor")->isVisible());
    QCOMPARE(pos("fVoice"), panel);
}

void TestMainWindow::command1ContinuesTypedText() {
    QTest::keyClicks(window->scriptBox(), QStringLiteral("hello"));
    auto* hidden = child<QPushButton>("Command1");
    hidden->setFocus();
    // Space presses a button. The key is sent straight to the widget, so this works although the
    // button lies out of view and is hidden.
    QTest::keyClick(hidden, Qt::Key_Space);
    // The variable goes right after the typed text with no line break between, unlike a command,
    // which starts on a line of its own.
    QCOMPARE(window->script(), QStringLiteral("hello%f "));
    QTest::keyClick(hidden, Qt::Key_Space);
    QCOMPARE(window->script(), QStringLiteral("hello%f %f "));
}

void TestMainWindow::bufferFollowsTypingDeletingAndAppending() {
    ScriptBox* box = window->scriptBox();

    // Every control character 1 to 31 and a no-break space. CR and LF each end a line.
    QString controls;
    // LF is 10 and CR is 13 with two other characters between them, so they never form a pair and
    // each makes a line break.
    for (char16_t c = 1; c < 32; ++c)
        controls += QChar(c);
    controls += QChar(0xA0);
    QString expected;
    for (QChar c : std::as_const(controls))
        expected += (c == u'\r' || c == u'\n') ? QStringLiteral("\r\n") : QString(c);

    window->appendToScript(controls);
    // The 32 characters become 34, because CR and LF each turn into the two characters "\r\n" and
    // the others are kept as they are.
    QCOMPARE(window->script(), expected);

    // Typing goes in at the caret, so it is put at the end to match the text added to expected
    // below.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("ab"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("cd"));
    expected += QStringLiteral("ab\r\ncd");
    QCOMPARE(window->script(), expected);

    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace); // joins the two last lines again
    // The three Backspaces remove "d", "c" and the line break, which counts as one character in
    // the box but as two in the script. That makes four, and the text ends in "ab" again.
    expected.chop(4);
    QCOMPARE(window->script(), expected);

    // Deleting in the middle: the next append starts from the shortened text, on a line of its
    // own after the typed one.
    box->moveCursor(QTextCursor::Start);
    QTest::keyClick(box, Qt::Key_Delete);
    expected.remove(0, 1);
    window->appendToScript(QStringLiteral("/afk\r\n"));
    // The text ends in "ab" without a line end, so the append first closes that line and then adds
    // the command.
    expected += QStringLiteral("\r\n/afk\r\n");
    QCOMPARE(window->script(), expected);
    // Makes sure that the comparison above still covered these two characters.
    // QTextDocument::toPlainText() turns a no-break space into a plain one, so a script read that
    // way would not match.
    QVERIFY(expected.contains(QChar(0xA0)));
    QVERIFY(expected.contains(QChar(0x10)));
}

void TestMainWindow::appendGoesToTheEndAndTheCaretStaysWhereItWas() {
    ScriptBox* box = window->scriptBox();
    // Two hundred lines are more than the box shows, so its scroll bar has a range and the check
    // of its value means something.
    for (int i = 0; i < 200; ++i)
        window->appendToScript(QStringLiteral("/say \"msg\"\r\n"));
    box->moveCursor(QTextCursor::Start);
    window->appendToScript(QStringLiteral("%1 "));
    window->appendToScript(QStringLiteral("%2 "));

    // The last line ends with a line end already, and the two variables follow it on one line,
    // since they aren't commands.
    QVERIFY(window->script().endsWith(QStringLiteral("/say \"msg\"\r\n%1 %2 ")));
    QCOMPARE(box->textCursor().position(), 0);
    // The view shows the end, where text was added, although the caret is still at the top.
    QCOMPARE(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
}

void TestMainWindow::caretFollowsAClickFromTheEnd_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("caret");    // -1: at the end
    QTest::addColumn<int>("selected"); // characters selected from the caret on
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // The two characters that the lRed swatch adds, in this order.
    const QString red = QString(QChar(0x10)) + QChar(0x17);
    // clang-format off
    QTest::newRow("a swatch at the end, then typing") << "/say " << -1 << 0 << QStringList{"lRed"} << "hi" << "/say " + red + "hi";
    QTest::newRow("two swatches at the end") << "/say " << -1 << 0 << QStringList{"lRed", "lRed"} << "x" << "/say " + red + red + "x";
    QTest::newRow("a command at the end") << "" << -1 << 0 << QStringList{"cmdChatAfk"} << "x" << "/afk\r\nx";
    QTest::newRow("a variable at the end") << "/say " << -1 << 0 << QStringList{"cmdCh1"} << "x" << "/say %1 x";
    QTest::newRow("the caret at the start stays") << "/say " << 0 << 0 << QStringList{"lRed"} << "x" << "x/say " + red;
    // The caret stands after "/say", so the typed x goes there. The command still goes to the end,
    // on a new line of its own.
    QTest::newRow("the caret inside stays") << "/say hi" << 4 << 0 << QStringList{"cmdChatAfk"} << "x" << "/sayx hi\r\n/afk\r\n";
    // "hi" is selected from 5 on. The click makes the text "/say hi%1 " and must leave those two
    // characters selected, so that typing replaces them with "yo".
    QTest::newRow("a selection stays") << "/say hi" << 5 << 2 << QStringList{"cmdCh1"} << "yo" << "/say yo%1 ";
    // clang-format on
}

// A caret at the end of the script stands after what a click added, so that typing goes on
// after it; anywhere else it stays where it was, a selection with it.
void TestMainWindow::caretFollowsAClickFromTheEnd() {
    QFETCH(QString, script);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QStringList, clicks);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    ScriptBox* box = window->scriptBox();
    box->setPlainText(script);
    QTextCursor at(box->document());
    // characterCount() includes the closing paragraph mark, so the last caret position is one
    // less: "/say " counts six and ends at 5.
    at.setPosition(caret < 0 ? box->document()->characterCount() - 1 : caret);
    // Moving with the anchor kept selects from the caret on; with selected at 0 it only sets the
    // caret.
    at.setPosition(at.position() + selected, QTextCursor::KeepAnchor);
    box->setTextCursor(at);
    // The swatches are in the colour frame, which is hidden at the start, so it has to be opened
    // before they can be clicked.
    if (clicks.contains(QStringLiteral("lRed")))
        click(QStringLiteral("chColor"));
    for (const QString& name : clicks)
        click(name);
    // The clicks may have moved the focus. setFocus() brings it back without touching the caret,
    // which a mouse click in the box would move.
    box->setFocus();
    QTest::keyClicks(box, typed);
    QCOMPARE(window->script(), expected);
}

void TestMainWindow::scriptBoxHoldsTheFocusFirst() {
    window->activateWindow();
    // Until the window is active there is no focus widget to compare.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), window->scriptBox());
    // The emote list closes the tab order: one Shift+Tab from the script box reaches it.
    QTest::keyClick(window->scriptBox(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), child<QListWidget>("listEmotes"));
}

void TestMainWindow::aboutAndHelp() {
    // Text in the script lets the checks at the end show that neither message changes it, the
    // title or the untitled state.
    window->appendToScript(QStringLiteral("/afk \r\n"));
    child<QAction>("mnuAbout")->trigger();
    child<QAction>("mnuHelp")->trigger();

    // Messages are recorded in the order shown: first About, then Help.
    const QList<ScriptedDialogs::Shown> shown = dialogs->messages();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].title, QStringLiteral("Program Info."));
    QCOMPARE(shown[0].text, QStringLiteral("Orlenza\r\nVersion: v.03\r\nProgrammed by: Bramwick\r\n"
                                           "For more info or on how to contact me see Homepage."));
    QCOMPARE(shown[0].icon, Dialogs::Icon::Information);
    QCOMPARE(shown[0].buttons, Dialogs::Buttons::Ok);
    QCOMPARE(shown[1].title, QStringLiteral("Help"));
    QVERIFY(shown[1].text.startsWith(QStringLiteral("Go to http://")));
    // Only the two ends of the text are checked; the address between them isn't compared.
    QVERIFY(shown[1].text.endsWith(QStringLiteral("/Orlenza/index.htm for more info.")));
    // No user guide came with the test program: OK is all there is.
    QCOMPARE(shown[1].buttons, Dialogs::Buttons::Ok);

    QCOMPARE(window->script(), QStringLiteral("/afk \r\n"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orlenza[*]"));
    QVERIFY(window->untitled());
}

// A handler being there and the guide being asked for are separate columns, so the rows cover not
// asking, asking with success and asking with nothing to open it.
void TestMainWindow::helpOffersTheUserGuide_data() {
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<bool>("desktopOpens"); // a handler of file: addresses is there
    QTest::addColumn<bool>("opened");

    // clang-format off
    QTest::newRow("OK") << Dialogs::Answer::Ok << true << false;
    QTest::newRow("Open User Guide") << Dialogs::Answer::OpenGuide << true << true;
    QTest::newRow("Open User Guide, nothing opens it") << Dialogs::Answer::OpenGuide << false << false;
    // clang-format on
}

// Help names the guide on this computer and opens it in the desktop's browser when asked; when
// nothing can open it, it says so.
void TestMainWindow::helpOffersTheUserGuide() {
    QFETCH(Dialogs::Answer, answer);
    QFETCH(bool, desktopOpens);
    QFETCH(bool, opened);

    QTemporaryDir folder;
    const QString guide = folder.filePath(QStringLiteral("user-guide.html"));
    writeFile(guide, "<!DOCTYPE html>");
    window->setUserGuide(guide);
    // Held by a unique_ptr so that the handler is taken down at the end of the test, also when a
    // failing check returns early.
    std::unique_ptr<FileOpener> opener;
    if (desktopOpens)
        opener = std::make_unique<FileOpener>();
    // The reply has to be queued first, because Help asks as soon as it is triggered.
    dialogs->answers.enqueue(answer);
    child<QAction>("mnuHelp")->trigger();

    const QList<ScriptedDialogs::Shown> shown = dialogs->messages();
    // With a handler there is just the Help message. Without one, a second message follows that
    // reports the failure and names the guide.
    QCOMPARE(shown.size(), desktopOpens ? 1 : 2);
    QCOMPARE(shown[0].title, QStringLiteral("Help"));
    QCOMPARE(shown[0].buttons, Dialogs::Buttons::OkOpenGuide);
    QCOMPARE(shown[0].icon, Dialogs::Icon::Information);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("Go to http://")));
    // The guide is the last line of the text, with the separators of the platform, so the expected
    // path is converted in the same way.
    QVERIFY2(shown[0].text.endsWith(QStringLiteral("\r\n") + QDir::toNativeSeparators(guide)),
             qPrintable(shown[0].text));
    // Also covers the OK row, where the list must stay empty: Help opens nothing unless asked.
    if (opener)
        QCOMPARE(opener->opened, opened ? QList<QUrl>{QUrl::fromLocalFile(guide)} : QList<QUrl>{});
    if (!desktopOpens) {
        QCOMPARE(shown[1].icon, Dialogs::Icon::Exclamation);
        QVERIFY2(shown[1].text.contains(QDir::toNativeSeparators(guide)),
                 qPrintable(shown[1].text));
    }

    // Once the guide is gone, Help is as it was without one.
    QVERIFY(QFile::remove(guide));
    // The same window is used again, so this shows that the file is looked for each time Help is
    // shown, not just when the guide is set.
    child<QAction>("mnuHelp")->trigger();
    QCOMPARE(dialogs->messages().constLast().buttons, Dialogs::Buttons::Ok);
}

void TestMainWindow::chatLogViewer() {
    // One viewer, shown again when asked for again; its lines reach the script.
    child<QAction>("mnuChatLog")->trigger();
    QCOMPARE(window->findChildren<ChatLogWindow*>().size(), 1);
    ChatLogWindow* viewer = window->findChild<ChatLogWindow*>();
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Chat Log Viewer"));
    QVERIFY(viewer->findChild<QWidget*>(QStringLiteral("txtChatLog")));
    viewer->close();
    // Closing the viewer also deletes it, but this may wait for the event loop, so the check polls
    // until the child is gone.
    QTRY_VERIFY(!window->findChild<ChatLogWindow*>());
    child<QAction>("mnuChatLog")->trigger();
    // The second request comes while the viewer is open and must not make another one.
    child<QAction>("mnuChatLog")->trigger();
    QCOMPARE(window->findChildren<ChatLogWindow*>().size(), 1);
    // Emits the viewer's signal directly, which checks the connection to the script without a log
    // file.
    emit window->findChild<ChatLogWindow*>()->appendAsked(QStringLiteral("/say hi\r\n"));
    QCOMPARE(window->script(), QStringLiteral("/say hi\r\n"));
}

void TestMainWindow::cutCopyAndPast_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("the script box") << "txtScript";
    QTest::newRow("a one-line box") << "txtPetName";
}

void TestMainWindow::cutCopyAndPast() {
    QFETCH(QString, box);
    QWidget* edit = child<QWidget>(box);
    auto* cut = child<QAction>("mnuCut");
    auto* copy = child<QAction>("mnuCopy");
    auto* past = child<QAction>("mnuPast");
    // Reads the text of either kind of box. The plain cast holds because the data has just two
    // boxes, and the one that isn't a QLineEdit is the script box.
    const auto text = [edit] {
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            return line->text();
        return static_cast<QPlainTextEdit*>(edit)->toPlainText();
    };
    const auto selectAll = [edit] { QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); };

    // The clipboard is shared by the whole program and may hold text from an earlier row, so it is
    // emptied before Past is expected to be disabled.
    QGuiApplication::clipboard()->clear();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(!past->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("Rex"));
    // Typing leaves a caret but no selection, so Cut and Copy stay disabled until everything is
    // selected.
    QVERIFY(!cut->isEnabled() && !copy->isEnabled());
    selectAll();
    QVERIFY(cut->isEnabled() && copy->isEnabled());

    // Ctrl+C copies, Ctrl+X cuts, Ctrl+V pastes, through the menu's items.
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Rex"));
    QVERIFY(past->isEnabled());
    // Copying left the selection as it was, so the cut takes the whole text and leaves the box
    // empty.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text(), QString());
    QVERIFY(!cut->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral(" Max"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral(" Max"));
    // Edit > Past pastes the clipboard at the caret.
    QTest::keyClick(edit, Qt::Key_Home);
    past->trigger();
    QCOMPARE(text(), QStringLiteral(" Max Max"));

    // One Ctrl+Z takes a paste back, even with typing right after it; then the cut.
    QTest::keyClicks(edit, QStringLiteral("y"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral(" Max"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), QString());
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("Rex"));

    // With nothing on the clipboard, Past waits.
    QGuiApplication::clipboard()->clear();
    QVERIFY(!past->isEnabled());
}

void TestMainWindow::copyRunLineAndMacro() {
    QTemporaryDir scripts;
    const QString path = scripts.filePath(QStringLiteral("hello.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("/say hi\r\n");
    // Closing writes out the buffered bytes, so the window finds the whole file when it opens it.
    file.close();
    window->openScript(path);
    QVERIFY(child<QAction>("mnuCopyRunLine")->isEnabled());
    child<QAction>("mnuCopyRunLine")->trigger();
    // The run line is a slash and the file's name without its folder. The macro line below puts
    // the name without its extension before that same run line.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("/hello.txt"));
    child<QAction>("mnuCopyMacro")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("/macro hello /hello.txt"));
    // A new script has no file, so there is nothing for either copy command to name. The opened
    // script is unchanged, so no question comes first.
    child<QAction>("mnuNew")->trigger();
    QVERIFY(!child<QAction>("mnuCopyRunLine")->isEnabled());
    QVERIFY(!child<QAction>("mnuCopyMacro")->isEnabled());
}

void TestMainWindow::closingTheWindowEndsTheProgram_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("close box") << false;
    QTest::newRow("File Exit") << true;
}

void TestMainWindow::closingTheWindowEndsTheProgram() {
    QFETCH(bool, byMenu);
    // A second top-level window on the screen. Closing the main window must take it away too;
    // otherwise it would keep the program running, since Qt quits by default when the last window
    // closes.
    QWidget other;
    other.show();
    // With nothing to save, nothing asks.

    if (byMenu)
        child<QAction>("mnuExit")->trigger();
    else
        window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(!other.isVisible());
    // No dialog at all was shown, since the untouched script has nothing to save.
    QVERIFY(dialogs->shown.isEmpty());
}

// The generated main() makes the QApplication that initTestCase() reaches through qApp. The moc
// file included below covers both Q_OBJECT classes of this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
