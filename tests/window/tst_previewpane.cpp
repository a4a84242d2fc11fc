// SPDX-License-Identifier: GPL-3.0-or-later
// The Run Preview pane as the player uses it: F5 and View > Run Preview show and hide it, the
// window makes room for it and keeps the choice, typing in the script or the run line updates its
// rows, a row click or Enter selects the row's line, and the status bar counts its problems.
#include "app/appearance.h"
#include "chatlog/logcomparison.h"
#include "editor/mainwindow.h"
#include "editor/runpreviewpane.h"
#include "editor/scriptbox.h"
#include "editor/scriptstatus.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"
#include "support/pixels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// What the preview says of a line after a call.
const QString kNeverRuns = u"Problem: never runs: starting a script stops this one"_s;
} // namespace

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
    void rowsSpeakOfTheirLine_data();
    void rowsSpeakOfTheirLine();
    void aLongLineIsReadWholeInItsRow();
    void theCurrentRowShowsWhatItsLinksOpen();
    void linkLabelsAreUnderlined();
    void rowsAreMeasuredAgainWhenAScrollBarComes();
    void newAndOpenSetTheRunLineAfresh();
    void comparedWithTheLog();
    void macroLinesAreCheckedAgainstTheGamesLimits();
    void everyControlReadsOnLightAndDark_data();
    void everyControlReadsOnLightAndDark();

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
    // Each row as high as the painter draws it now, and none over the next.
    void verifyRowsAsDrawn(const QStyleOptionViewItem& option) const;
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
    QCOMPARE(child<QMenu>(QStringLiteral("mnuView"))->actions().value(0), item);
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
    const QString enter =
        QStringLiteral("2.0 seconds: said aloud: not a command: [ENTER]. 2 problems: [ENTER] is "
                       "said aloud as it stands: the game presses no key for it. Too close to the "
                       "public line before it: the game's flood protection wants a second between "
                       "them.");
    const QString unknown =
        QStringLiteral("2.0 seconds: unknown command. Problem: /bwo is no command or emote of the "
                       "game, nor a script in the Scripts folder: the game looked for %1.")
            .arg(QDir::toNativeSeparators(game_->filePath(QStringLiteral("Scripts/bwo"))));
    QCOMPARE(spoken(), QStringList({"0.0 seconds: tells Bob: hi", "0.0 seconds: waits 2,000 ms",
                                    "2.0 seconds: says aloud nearby: hi Rex", enter, unknown}));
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

// The scripts a call starts show their lines under it, found in the Scripts folder as the
// game finds them; a script saved into it meanwhile is found and followed.
void TestPreviewPane::scriptsOfTheScriptsFolderRun() {
    window->scriptBox()->setScript(QStringLiteral("/script later.txt\r\n/HELLO2.TXT\r\n"));
    QCOMPARE(count()->text(), QStringLiteral("1 problem"));
    QCOMPARE(spoken(),
             QStringList({QStringLiteral("0.0 seconds: runs script later.txt. Problem: No script "
                                         "later.txt in the Scripts folder: the game looked for "
                                         "%1.")
                              .arg(QDir::toNativeSeparators(
                                  game_->filePath(QStringLiteral("Scripts/later.txt")))),
                          "0.0 seconds: runs script HELLO2.TXT",
                          "0.0 seconds: in HELLO2.TXT: marks you away from the keyboard, or back "
                          "again",
                          "0.0 seconds: skipped (empty)"}));
    writeFile(game_->filePath(QStringLiteral("Scripts/later.txt")), "/delay 1000\r\n/say two\r\n");
    QTRY_COMPARE(spoken().value(1), QStringLiteral("0.0 seconds: in later.txt: waits 1,000 ms"));
    QCOMPARE(spoken(), QStringList({"0.0 seconds: runs script later.txt",
                                    "0.0 seconds: in later.txt: waits 1,000 ms",
                                    "1.0 seconds: in later.txt: says aloud nearby: two",
                                    u"Never: runs script HELLO2.TXT. "_s + kNeverRuns,
                                    "0.0 seconds: skipped (empty)"}));
    QCOMPARE(count()->text(), QStringLiteral("1 problem"));
    QCOMPARE(child<QLabel>(QStringLiteral("lblRunTotal"))->text(), QStringLiteral("Total: 1.0 s"));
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

void TestPreviewPane::rowsSpeakOfTheirLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tip");    // the row's tooltip, or what it starts with
    QTest::addColumn<QString>("spoken"); // what screen readers read, or what it starts with
    QTest::addColumn<QString>("unsaid"); // a word of the button's own sentence, not said

    // clang-format off
    QTest::newRow("chat, in its own words") << "/say hello there" << "Says aloud nearby: hello there" << "0.0 seconds: says aloud nearby: hello there" << "msg";
    QTest::newRow("a tell") << "/tell Bob hi" << "Tells Bob: hi" << "0.0 seconds: tells Bob: hi" << "<name>";
    QTest::newRow("chat over two lines") << "/s a<br>b" << "Shouts: a\nb" << "0.0 seconds: shouts: a b" << "msg";
    QTest::newRow("an emote: what it does") << "/bow" << "Your character bows" << "0.0 seconds: emote bow" << "msg";
    QTest::newRow("a pop-up link") << "/say see <a href=\"text://Buffs<br>at 5\">info</a>" << "Says aloud nearby: see info\n\u201Cinfo\u201D: Opens a pop-up window:\nBuffs\nat 5" << "0.0 seconds: says aloud nearby: see info. Link info: Opens a pop-up window: Buffs at 5" << "msg";
    QTest::newRow("a command link") << "/say <a href=\"chatcmd:///afk\">go</a>" << "Says aloud nearby: go\n\u201Cgo\u201D: Runs /afk" << "0.0 seconds: says aloud nearby: go. Link go: Runs /afk" << "msg";
    QTest::newRow("its problem") << "/bwo" << "Unknown command\n/bwo is no command" << "0.0 seconds: unknown command. Problem: /bwo is no command" << "msg";
    // clang-format on
}

// A row's tooltip and its spoken text say what its line does with the line's own words, what
// each link does, and its problems; never the sentence of the button that wrote "msg".
void TestPreviewPane::rowsSpeakOfTheirLine() {
    QFETCH(QString, line);
    QFETCH(QString, tip);
    QFETCH(QString, spoken);
    QFETCH(QString, unsaid);
    window->showRunPreview(true);
    window->scriptBox()->setScript(line);
    const QModelIndex row = rows()->model()->index(0, 0);
    const QString shownTip = row.data(Qt::ToolTipRole).toString();
    QVERIFY2(shownTip.startsWith(tip), qPrintable(shownTip));
    QVERIFY2(!shownTip.contains(unsaid), qPrintable(shownTip));
    const QString shownSpoken = row.data(Qt::AccessibleTextRole).toString();
    QVERIFY2(shownSpoken.startsWith(spoken), qPrintable(shownSpoken));
    QCOMPARE(row.data(Qt::DisplayRole).toString(), shownSpoken);
}

// A /say of 3,950 characters wraps in its row, which is as high as its lines: every word of it
// is drawn on the chat's ground, down to the last. Its tooltip gives the start of it.
void TestPreviewPane::aLongLineIsReadWholeInItsRow() {
    window->showRunPreview(true);
    QString words;
    for (int i = 0; words.size() < 3950; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    words = words.left(3950).trimmed() + QStringLiteral(" END");
    window->scriptBox()->setScript(QStringLiteral("/say ") + words);
    QListView* list = rows();
    const QModelIndex row = list->model()->index(0, 0);
    const QRect rect = list->visualRect(row);
    const QFontMetrics metrics = list->fontMetrics();
    // Wrapped to less than the row's width, the text needs at least this many lines.
    const int lines =
        metrics.boundingRect(QRect(0, 0, rect.width(), 100000), Qt::TextWordWrap, words).height() /
        metrics.lineSpacing();
    QVERIFY2(lines > 10, qPrintable(QString::number(lines)));
    QVERIFY2(rect.height() >= lines * metrics.lineSpacing(),
             qPrintable(QStringLiteral("%1 high for %2 lines").arg(rect.height()).arg(lines)));
    QCOMPARE(row.data(Qt::ToolTipRole).toString().size(),
             qsizetype(QStringLiteral("Says aloud nearby: ").size() + 280 + 1));

    // The row's last line of chat holds text: scrolled down to the row's end, the chat's ground
    // shows letters in the chat's grey just above its bottom edge.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const QImage shown = list->viewport()->grab().toImage();
    const QRect inView = list->visualRect(row) & list->viewport()->rect();
    const QColor ground(0x16, 0x1A, 0x20);
    int groundBottom = -1;
    for (int y = inView.bottom(); y >= inView.top() && groundBottom < 0; --y) {
        if (QColor(shown.pixel(inView.center().x(), y)) == ground)
            groundBottom = y;
    }
    QVERIFY(groundBottom > 0);
    const QRect lastLine(inView.left(), groundBottom - metrics.lineSpacing(), inView.width(),
                         metrics.lineSpacing());
    QVERIFY(contrast::ratio(farthestFrom(shown, lastLine, ground), ground) > 4.5);
}

// Made the current row, a row with links shows below its chat what they open: a pop-up's text
// on the chat's ground, or the commands; other rows keep their height.
void TestPreviewPane::theCurrentRowShowsWhatItsLinksOpen() {
    window->showRunPreview(true);
    window->scriptBox()->setScript(
        QStringLiteral("/say <a href=\"text://Line one<br>Line two<br>Line three\">info</a>\r\n"
                       "/say <a href=\"chatcmd:///afk\\n /camp\">go</a>\r\n/say plain"));
    QListView* list = rows();
    const auto heightOf = [list](int row) {
        return list->visualRect(list->model()->index(row, 0)).height();
    };
    const int popup = heightOf(0);
    const int commands = heightOf(1);
    const int plain = heightOf(2);
    const int line = list->fontMetrics().lineSpacing();

    list->setCurrentIndex(list->model()->index(0, 0));
    // A heading and the pop-up's three lines.
    QTRY_VERIFY(heightOf(0) >= popup + 4 * line);
    QCOMPARE(heightOf(1), commands);
    list->setCurrentIndex(list->model()->index(1, 0));
    // A heading and the two commands.
    QTRY_VERIFY(heightOf(1) >= commands + 3 * line);
    QTRY_COMPARE(heightOf(0), popup);
    list->setCurrentIndex(list->model()->index(2, 0));
    QTRY_COMPARE(heightOf(1), commands);
    QCOMPARE(heightOf(2), plain);
}

// A link's label is underlined as in chat: under it runs an unbroken line in the chat's grey.
void TestPreviewPane::linkLabelsAreUnderlined() {
    window->showRunPreview(true);
    window->scriptBox()->setScript(
        QStringLiteral("/say <a href=\"text://x\">mmmmmmmmmm</a>\r\n/say mmmmmmmmmm"));
    QListView* list = rows();
    QTRY_VERIFY(list->visualRect(list->model()->index(1, 0)).height() > 0);
    const QImage shown = list->viewport()->grab().toImage();
    const QColor ground(0x16, 0x1A, 0x20);
    const int labelWidth = list->fontMetrics().horizontalAdvance(QStringLiteral("mmmmmmmmmm"));
    // The longest run of pixels off the ground along any one pixel row of a row's chat.
    const auto longestRun = [&](int row) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        int longest = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            int run = 0;
            bool onGround = false;
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(shown.pixel(x, y));
                onGround = onGround || c == ground;
                if (onGround && c != ground && contrast::ratio(c, ground) > 3) {
                    longest = std::max(longest, ++run);
                } else {
                    run = 0;
                }
            }
        }
        return longest;
    };
    QVERIFY2(longestRun(0) >= labelWidth * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(longestRun(0)).arg(labelWidth)));
    QVERIFY2(longestRun(1) < labelWidth / 2, qPrintable(QString::number(longestRun(1))));
}

// Rows that wrap are measured again once the list's scroll bar narrows them: each row is as high
// as it is drawn at the new width, and none overlaps the next.
void TestPreviewPane::rowsAreMeasuredAgainWhenAScrollBarComes() {
    window->showRunPreview(true);
    QListView* list = rows();
    QString words;
    for (int i = 0; i < 30; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    const auto isShown = [list] { return list->verticalScrollBar()->isVisible(); };
    // Line by line, each laid out before the next comes, until the scroll bar shows.
    for (int i = 0; i < 60 && !isShown(); ++i) {
        window->appendToScript(QStringLiteral("/say ") + words + QStringLiteral("\r\n"));
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents();
    }
    QVERIFY(list->verticalScrollBar()->isVisible());
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.widget = list;
    // At once, not once the list gets round to laying its rows out again; and again when the
    // list narrows by as much again.
    QCoreApplication::processEvents();
    verifyRowsAsDrawn(option);
    list->resize(list->width() - list->verticalScrollBar()->width(), list->height());
    QCoreApplication::processEvents();
    verifyRowsAsDrawn(option);
}

void TestPreviewPane::verifyRowsAsDrawn(const QStyleOptionViewItem& option) const {
    QListView* list = rows();
    for (int row = 0; row + 1 < list->model()->rowCount(); ++row) {
        const QRect here = list->visualRect(list->model()->index(row, 0));
        QCOMPARE(here.height(),
                 list->itemDelegate()->sizeHint(option, list->model()->index(row, 0)).height());
        QVERIFY(here.bottom() < list->visualRect(list->model()->index(row + 1, 0)).top());
    }
}

// File > New empties the run line; Open puts the opened script's run command there alone.
void TestPreviewPane::newAndOpenSetTheRunLineAfresh() {
    window->showRunPreview(true);
    auto* runLine = child<QLineEdit>(QStringLiteral("txtRunLine"));
    dialogs->files.enqueue(game_->filePath(QStringLiteral("Scripts/hello2.txt")));
    child<QAction>(QStringLiteral("mnuOpen"))->trigger();
    QCOMPARE(runLine->text(), QStringLiteral("/hello2.txt"));
    type(QStringLiteral("txtRunLine"), QStringLiteral("/hello2.txt Bob"));
    child<QAction>(QStringLiteral("mnuNew"))->trigger();
    QCOMPARE(runLine->text(), QString());
    type(QStringLiteral("txtRunLine"), QStringLiteral("/other.txt Bob"));
    window->openScript(game_->filePath(QStringLiteral("Scripts/hello2.txt")));
    QCOMPARE(runLine->text(), QStringLiteral("/hello2.txt"));
}

// The System panel's Macro writes a /macro line with its blanks; the preview and the status bar
// check it as the game reads it.
void TestPreviewPane::macroLinesAreCheckedAgainstTheGamesLimits() {
    window->showRunPreview(true);
    click(QStringLiteral("optSys"));
    click(QStringLiteral("cmdSysMacro"));
    QCOMPARE(window->script(), QStringLiteral("/macro <name> <command>\r\n"));
    QCOMPARE(count()->text(), QStringLiteral("Run Preview"));
    window->scriptBox()->selectLine(0);
    QTest::keyClicks(window->scriptBox(), QStringLiteral("/macro hi"));
    QCOMPARE(count()->text(), QStringLiteral("1 problem"));
    QVERIFY2(spoken().value(0).contains(QStringLiteral("Usage: /macro <name> <command>")),
             qPrintable(spoken().value(0)));
    QTest::keyClicks(window->scriptBox(), QStringLiteral(" /say ") + QString(96, u'x'));
    QCOMPARE(count()->text(), QStringLiteral("1 problem"));
    QVERIFY2(spoken().value(0).contains(QStringLiteral("The command is 101 bytes long")),
             qPrintable(spoken().value(0)));
}

// After a preview of "/say hi", "/delay 2000", "/say there" with %m set, lines the game writes
// into the log are laid beside the rows: both matched and on time, or one late and one that never
// came; lines of others and of an earlier run do not count.
void TestPreviewPane::comparedWithTheLog() {
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("Log.txt"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto line = [](const char* sender, qint64 time, const char* text) {
        return QByteArray("[\"#0000000040000002#\",\"Vicinity\",\"") + sender + "\"," +
               QByteArray::number(time) + "]" + text + "\r\n";
    };
    // Bob says what the script says.
    writeFile(log, line("Bob", now - 2, "hi"));
    typeScript(
        {QStringLiteral("/say hi"), QStringLiteral("/delay 2000"), QStringLiteral("/say there")});
    window->showRunPreview(true);
    child<QLineEdit>(QStringLiteral("txtMe"))->setText(QStringLiteral("Ann"));
    LogComparison* comparison = window->runPreview()->logComparison();
    QVERIFY(!comparison->isVisible());
    comparison->compareWith(log);
    QVERIFY(comparison->toggle()->isChecked());
    QVERIFY(comparison->isVisible());
    const auto arrivals = [this] {
        QStringList all;
        for (int row = 0; row < rows()->model()->rowCount(); ++row)
            all << rows()->model()->index(row, 0).data(Qt::UserRole + 1).toString();
        return all;
    };
    // Before a run, the rows wait: none is missing yet.
    QTest::qWait(300);
    QCOMPARE(comparison->summary(), QStringLiteral("None of the 2 public lines came yet."));
    QCOMPARE(arrivals(), (QStringList{QString(), QString(), QString()}));

    // An earlier run of the player's, which said its first line alone.
    appendFile(log, line("Ann", now - 100, "hi"));
    // The earlier run's "hi" has no "there" after it.
    QTRY_COMPARE(arrivals().value(0), QStringLiteral("\u2713 came at 0.0 s, on time"));
    QVERIFY(arrivals().value(2).startsWith(QStringLiteral("never came")));

    appendFile(log, line("Ann", now, "hi"));
    appendFile(log, line("Ann", now + 2, "there"));
    QTRY_COMPARE_WITH_TIMEOUT(
        arrivals(),
        (QStringList{QStringLiteral("\u2713 came at 0.0 s, on time"), QString(),
                     QStringLiteral("\u2713 came at 2.0 s, on time")}),
        2500);
    QCOMPARE(comparison->summary(), QStringLiteral("2 of 2 lines came, on time."));
    QVERIFY(
        spoken().value(2).endsWith(QStringLiteral("In the log: \u2713 came at 2.0 s, on time")));

    // Another run, its second line late.
    appendFile(log, line("Ann", now + 10, "hi"));
    appendFile(log, line("Ann", now + 15, "there"));
    QTRY_COMPARE_WITH_TIMEOUT(arrivals().value(2), QStringLiteral("came at 5.0 s: 3.0 s late"),
                              2500);
    QVERIFY(rows()->model()->index(2, 0).data(Qt::UserRole + 2).toBool());
    QCOMPARE(comparison->summary(), QStringLiteral("2 of 2 lines came, 1 out of time."));

    // Off, it reads no log and says nothing of the rows.
    comparison->toggle()->setChecked(false);
    QCOMPARE(arrivals(), (QStringList{QString(), QString(), QString()}));
    QVERIFY(!comparison->isVisible());
}

void TestPreviewPane::everyControlReadsOnLightAndDark_data() {
    QTest::addColumn<QPalette>("palette");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // clang-format off
    QTest::newRow("light") << fusion->standardPalette();
    QTest::newRow("dark") << darkPalette();
    // clang-format on
}

// Every control of the pane, its title and close button among them, and every kind of row text
// stands out from what it is drawn on by 4.5:1 at least, as painted.
void TestPreviewPane::everyControlReadsOnLightAndDark() {
    QFETCH(QPalette, palette);
    stopWindow();
    qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette);
    startWindow(game_->path() + u'/');
    window->showRunPreview(true);
    window->scriptBox()->setScript(QStringLiteral("/say hi %t\r\n# a comment\r\n/bwo"));
    QTRY_VERIFY(rows()->visualRect(rows()->model()->index(2, 0)).height() > 0);
    const auto verifyReads = [](QWidget* widget, const QRect& area, const QString& what) {
        const QImage shown = widget->grab().toImage();
        const QColor ground = commonest(shown, area);
        const QColor text = farthestFrom(shown, area, ground);
        QVERIFY2(contrast::ratio(text, ground) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                .arg(what, text.name(), ground.name())
                                .arg(contrast::ratio(text, ground))));
    };
    for (const char* name :
         {"lblRunPreviewTitle", "cmdCloseRunPreview", "txtRunLine", "txtTarget", "lblRunTotal"}) {
        QWidget* control = child<QWidget>(QLatin1StringView(name));
        verifyReads(control, control->rect(), QLatin1StringView(name));
    }
    // Each kind of row text: a row's time and what it does, its chat on the chat's ground, a
    // note and a comment in the quiet grey, a problem in the warning colour.
    QListView* list = rows();
    const int line = list->fontMetrics().lineSpacing();
    const auto firstLine = [&](int row) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        return QRect(r.left(), r.top() + 3, r.width(), line);
    };
    const auto lastLine = [&](int row) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        return QRect(r.left(), r.bottom() - 2 - line, r.width(), line);
    };
    const QRect chat = firstLine(0).translated(0, line + 1);
    const std::pair<QRect, const char*> texts[] = {{firstLine(0), "time and what it does"},
                                                   {chat, "chat"},
                                                   {lastLine(0), "a note"},
                                                   {firstLine(1), "a comment"},
                                                   {lastLine(2), "a problem"}};
    for (const auto& [area, what] : texts)
        verifyReads(list->viewport(), area, QLatin1StringView(what));
    QApplication::setPalette(QPalette());
    applyAppearance(*qApp);
}

QTEST_MAIN(TestPreviewPane)
#include "tst_previewpane.moc"
