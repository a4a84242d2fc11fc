// The Run Preview pane as the player uses it: F5 and View > Run Preview show and hide it, the
// window makes room for it and keeps the choice, typing in the script or the run line updates its
// rows, a row click or Enter selects the row's line, and the status bar counts its problems.
#include "app/appearance.h"
#include "editor/mainwindow.h"
#include "editor/runpreviewpane.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <memory>

class TestPreviewPane : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void f5ShowsAndHidesItAndTheChoiceIsKept();
    void typingUpdatesTheRowsAndTheCount();
    void aRowClickOrEnterSelectsItsLine();
    void theCountOpensThePaneAtTheFirstProblem();
    void scriptsOfTheScriptsFolderRun();
    void aLargeScriptIsPreviewedAsFarAsTheGameReads();

private:
    QDockWidget* dock() const { return child<QDockWidget>(QStringLiteral("dockRunPreview")); }
    QListView* rows() const { return child<QListView>(QStringLiteral("listRunPreview")); }
    QToolButton* count() const {
        return child<QToolButton>(QLatin1StringView(ScriptStatus::kPreviewName));
    }
    // The rows as screen readers read them.
    QStringList spoken() const {
        QStringList all;
        for (int row = 0; row < rows()->model()->rowCount(); ++row)
            all << rows()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
        return all;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(QApplication::focusWindow(), key, modifiers);
    }
    // Types lines at the end of the script, each after a new line but the first.
    void typeScript(const QStringList& lines) const {
        window->scriptBox()->setFocus();
        window->scriptBox()->moveCursor(QTextCursor::End);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(window->scriptBox(), Qt::Key_Return);
            QTest::keyClicks(window->scriptBox(), lines[i]);
        }
    }

    std::unique_ptr<QTemporaryDir> game_;
};

void TestPreviewPane::initTestCase() {
    applyAppearance(*qApp);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestPreviewPane::init() {
    game_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(game_->path()).mkdir(QStringLiteral("Scripts")));
    writeFile(game_->filePath(QStringLiteral("Anarchy.exe")), "game");
    writeFile(game_->filePath(QStringLiteral("Scripts/hello2.txt")), "/afk\r\n");
    startWindow(game_->path() + u'/');
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestPreviewPane::cleanup() {
    stopWindow();
    game_.reset();
}

void TestPreviewPane::f5ShowsAndHidesItAndTheChoiceIsKept() {
    QAction* item = child<QAction>(QStringLiteral("mnuRunPreview"));
    QCOMPARE(child<QMenu>(QStringLiteral("mnuView"))->actions(), QList<QAction*>({item}));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(dock()->isHidden());
    QVERIFY(!item->isChecked());

    const QSize window0 = window->size();
    const QSize client0 = window->clientArea()->size();
    window->scriptBox()->setFocus();
    press(Qt::Key_F5);
    QVERIFY(dock()->isVisible());
    QVERIFY(item->isChecked());
    // The window grows by the pane, within the screen; on this screen of 800 x 600 pixels it
    // stands below the client area (tst_screenfit: on other screens).
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    QVERIFY(window->height() > window0.height());
    QCOMPARE(window->dockWidgetArea(dock()), Qt::BottomDockWidgetArea);
    QCOMPARE(window->clientArea()->width(), client0.width());

    // Kept for the next start.
    const auto restarted = [this] {
        MainWindow again(*dialogs, settings->path());
        return again.runPreview()->parentWidget()->isVisibleTo(&again);
    };
    QVERIFY(restarted());

    press(Qt::Key_F5);
    QVERIFY(dock()->isHidden());
    QVERIFY(!item->isChecked());
    QTRY_COMPARE(window->size(), window0);
    QVERIFY(!restarted());

    // The window's keys reach the items from the pane's boxes: Ctrl+K opens the finder rather
    // than cut the run line, and F5 hides the pane again.
    item->trigger();
    QVERIFY(dock()->isVisible());
    auto* runLine = child<QLineEdit>(QStringLiteral("txtRunLine"));
    runLine->setText(QStringLiteral("/t.txt Bob"));
    runLine->setFocus();
    runLine->setCursorPosition(0);
    press(Qt::Key_K, Qt::ControlModifier);
    QTRY_VERIFY(child<QWidget>(QStringLiteral("frmFindCommand"))->isVisible());
    QCOMPARE(runLine->text(), QStringLiteral("/t.txt Bob"));
    press(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), runLine);
    press(Qt::Key_F5);
    QVERIFY(dock()->isHidden());

    // The pane's own close button hides it as the menu item does.
    item->trigger();
    QVERIFY(dock()->isVisible());
    dock()->close();
    QVERIFY(dock()->isHidden());
    QVERIFY(!item->isChecked());
    QTRY_COMPARE(window->size(), window0);
}

void TestPreviewPane::typingUpdatesTheRowsAndTheCount() {
    window->showRunPreview(true);
    QCOMPARE(count()->text(), QStringLiteral("Run Preview"));
    QCOMPARE(spoken(), QStringList({"0.0 seconds: skipped (empty)"}));

    typeScript({QStringLiteral("/tell %1 hi")});
    QCOMPARE(spoken(), QStringList({"0.0 seconds: tells %1: hi. Problem: %1: the run line has "
                                    "no 1st word after the script's name."}));
    QCOMPARE(count()->text(), QStringLiteral("1 problem"));

    // The run line is the script's run command; an untitled script has none.
    auto* runLine = child<QLineEdit>(QStringLiteral("txtRunLine"));
    QCOMPARE(runLine->text(), QString());
    type(QStringLiteral("txtRunLine"), QStringLiteral("/t.txt Bob"));
    QCOMPARE(spoken(), QStringList({"0.0 seconds: tells Bob: hi"}));
    QCOMPARE(count()->text(), QStringLiteral("Run Preview"));

    typeScript({QString(), QStringLiteral("/delay 2000"),
                QStringLiteral("/say <font color=#FF0000>hi</font> %t"), QStringLiteral("[ENTER]"),
                QStringLiteral("/bwo")});
    type(QStringLiteral("txtTarget"), QStringLiteral("Rex"));
    QCOMPARE(
        spoken(),
        QStringList({"0.0 seconds: tells Bob: hi", "0.0 seconds: waits 2,000 ms",
                     "2.0 seconds: says aloud nearby: hi Rex",
                     "2.0 seconds: said aloud: not a command: [ENTER]. 2 problems: [ENTER] is said "
                     "aloud as it stands: the game presses no key for it. Too close to the public "
                     "line before it: the game's flood protection wants a second between them.",
                     "2.0 seconds: unknown command. Problem: /bwo is no command or emote of the "
                     "game, nor a script in the Scripts folder."}));
    QCOMPARE(count()->text(), QStringLiteral("3 problems"));
    QCOMPARE(child<QLabel>(QStringLiteral("lblRunTotal"))->text(), QStringLiteral("Total: 2.0 s"));

    // Saved, the script's run command takes the run line's place, the words typed after it stay.
    dialogs->files.enqueue(game_->filePath(QStringLiteral("Scripts/buffs.txt")));
    child<QAction>(QStringLiteral("mnuSaveAs"))->trigger();
    QCOMPARE(runLine->text(), QStringLiteral("/buffs.txt Bob"));
    // A line taken away goes, and the count follows.
    window->scriptBox()->selectLine(4);
    QTest::keyClick(window->scriptBox(), Qt::Key_Backspace);
    QCOMPARE(spoken().last(), QStringLiteral("2.0 seconds: skipped (empty)"));
    QTest::keyClick(window->scriptBox(), Qt::Key_Backspace);
    QCOMPARE(rows()->model()->rowCount(), 4);
    QVERIFY(spoken().last().startsWith(QStringLiteral("2.0 seconds: said aloud: not a command")));
    QCOMPARE(count()->text(), QStringLiteral("2 problems"));
}

void TestPreviewPane::aRowClickOrEnterSelectsItsLine() {
    window->showRunPreview(true);
    window->scriptBox()->setScript(QStringLiteral("/afk\r\n\r\n/say one\r\n/delay 1000\r\n"));
    QListView* list = rows();
    QCOMPARE(list->model()->rowCount(), 5);
    const auto selectedLine = [this] {
        const QTextCursor cursor = window->scriptBox()->textCursor();
        return std::pair{cursor.block().blockNumber(), cursor.selectedText()};
    };

    const QModelIndex say = list->model()->index(2, 0);
    list->scrollTo(say);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(say).center());
    QCOMPARE(selectedLine(), std::pair(2, QStringLiteral("/say one")));

    list->setFocus();
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(selectedLine(), std::pair(3, QStringLiteral("/delay 1000")));
    // The list keeps the focus, so that the keys go on through the rows.
    QCOMPARE(QApplication::focusWidget(), list);
}

void TestPreviewPane::theCountOpensThePaneAtTheFirstProblem() {
    window->scriptBox()->setScript(QStringLiteral("/afk\r\n/bwo\r\n/bow \r\n"));
    QVERIFY(dock()->isHidden());
    // Counted with the pane hidden.
    QCOMPARE(count()->text(), QStringLiteral("2 problems"));
    QVERIFY(count()->palette().color(QPalette::ButtonText) !=
            window->statusBar()->palette().color(QPalette::ButtonText));
    QTest::mouseClick(count(), Qt::LeftButton);
    QVERIFY(dock()->isVisible());
    QVERIFY(child<QAction>(QStringLiteral("mnuRunPreview"))->isChecked());
    QCOMPARE(rows()->currentIndex().row(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), rows());
}

void TestPreviewPane::scriptsOfTheScriptsFolderRun() {
    window->scriptBox()->setScript(QStringLiteral("/HELLO2.TXT\r\n/later.txt\r\n"));
    QCOMPARE(count()->text(), QStringLiteral("1 problem"));
    QVERIFY(spoken().value(1).contains(QStringLiteral("/later.txt is no command")));
    // A script saved into the folder meanwhile is found.
    writeFile(game_->filePath(QStringLiteral("Scripts/later.txt")), "/afk\r\n");
    QTRY_COMPARE(count()->text(), QStringLiteral("Run Preview"));
    QCOMPARE(spoken(),
             QStringList({"0.0 seconds: runs script HELLO2.TXT",
                          "0.0 seconds: runs script later.txt", "0.0 seconds: skipped (empty)"}));
}

// The game loads nothing over 4,096 bytes: the pane shows the lines of the first 4,096 bytes and
// says so, and one problem stands for the whole script; edits before that point move lines in and
// out of it, edits after it change no row.
void TestPreviewPane::aLargeScriptIsPreviewedAsFarAsTheGameReads() {
    window->showRunPreview(true);
    // 10,000 lines of 8 bytes with their line ends: 512 of them fill 4,096 bytes.
    QStringList lines;
    for (int i = 0; i < 10'000; ++i)
        lines << QStringLiteral("/s a %1").arg(i % 10);
    window->scriptBox()->setScript(lines.join(QStringLiteral("\r\n")));
    QCOMPARE(rows()->model()->rowCount(), 512);
    auto* said = child<QLabel>(QStringLiteral("lblRunProblems"));
    QVERIFY(said->isVisible());
    QCOMPARE(said->text(),
             QStringLiteral("Nothing runs: the game loads no script over 4,096 bytes, and this one "
                            "has 80,000.\nShows the first 512 of 10,000 lines: the game loads no "
                            "script over 4,096 bytes."));
    // Every shout is too close to the one before it, but for the first.
    QCOMPARE(count()->text(), QStringLiteral("512 problems"));

    // Typing past the first 4,096 bytes changes no row.
    QTextCursor far(window->scriptBox()->document()->findBlockByNumber(9000));
    far.insertText(QStringLiteral("x"));
    QCOMPARE(rows()->model()->rowCount(), 512);
    QVERIFY(said->text().contains(QStringLiteral("80,001")));

    // Lines taken away near the top bring lines after them in.
    QTextCursor top(window->scriptBox()->document()->firstBlock());
    top.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 12);
    top.removeSelectedText();
    QCOMPARE(rows()->model()->rowCount(), 512);
    QCOMPARE(rows()->model()->index(511, 0).data(Qt::AccessibleTextRole).toString().left(28),
             QStringLiteral("0.0 seconds: shouts: a 3. Pr"));

    // Down to 4,096 bytes the whole script runs, and the pane says nothing more.
    window->scriptBox()->setScript(lines.mid(0, 512).join(QStringLiteral("\r\n")));
    QCOMPARE(rows()->model()->rowCount(), 512);
    QVERIFY(said->isHidden());
    QCOMPARE(count()->text(), QStringLiteral("511 problems"));
}

QTEST_MAIN(TestPreviewPane)
#include "tst_previewpane.moc"
