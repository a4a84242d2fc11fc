// The script box as the player uses it: undo and redo of the palette's appends.
#include "editor/frmscript1.h"
#include "editor/scriptbox.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

class TestScriptDisplay : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void undoAndRedoTakeOneAppendAtATime_data();
    void undoAndRedoTakeOneAppendAtATime();

private:
    // A key pressed as the window system delivers it: to the window, through its shortcuts.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
};

void TestScriptDisplay::init() {
    startWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->scriptBox()->setFocus();
}

void TestScriptDisplay::cleanup() {
    stopWindow();
}

void TestScriptDisplay::undoAndRedoTakeOneAppendAtATime_data() {
    QTest::addColumn<Qt::Key>("redoKey");
    QTest::addColumn<Qt::KeyboardModifiers>("redoModifiers");
    QTest::newRow("Ctrl+Shift+Z") << Qt::Key_Z
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Y") << Qt::Key_Y << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestScriptDisplay::undoAndRedoTakeOneAppendAtATime() {
    QFETCH(Qt::Key, redoKey);
    QFETCH(Qt::KeyboardModifiers, redoModifiers);
    ScriptBox* box = window->scriptBox();
    QCOMPARE(QApplication::focusWidget(), box);
    // A menu item on the same keys must not take them from the box.
    QAction* rival = child<QMenu>("mnuE1")->addAction(QStringLiteral("Rival"));
    rival->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                         QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QSignalSpy rivalTriggered(rival, &QAction::triggered);

    // Typing, an append that ends a line, two inline appends in a row, typing right after them.
    QTest::keyClicks(box, QStringLiteral("ab"));
    window->appendToScript(QStringLiteral("/say \"msg\"\r\n"));
    window->appendToScript(QStringLiteral("%1 "));
    window->appendToScript(QStringLiteral("%2 "));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("cd"));
    const QStringList states = {QString(),
                                QStringLiteral("ab"),
                                QStringLiteral("ab/say \"msg\"\r\n"),
                                QStringLiteral("ab/say \"msg\"\r\n%1 "),
                                QStringLiteral("ab/say \"msg\"\r\n%1 %2 "),
                                QStringLiteral("ab/say \"msg\"\r\n%1 %2 cd")};
    // The buffer and the box's text both, after every step.
    const auto shown = [box] { return box->toPlainText().replace(u'\n', QStringLiteral("\r\n")); };
    QCOMPARE(window->strScript(), states.last());

    for (qsizetype state = states.size() - 2; state >= 0; --state) {
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->strScript(), states[state]);
        QCOMPARE(shown(), states[state]);
    }
    for (qsizetype state = 1; state < states.size(); ++state) {
        press(redoKey, redoModifiers);
        QCOMPARE(window->strScript(), states[state]);
        QCOMPARE(shown(), states[state]);
    }
    QCOMPARE(rivalTriggered.count(), 0);
}

QTEST_MAIN(TestScriptDisplay)
#include "tst_scriptdisplay.moc"
