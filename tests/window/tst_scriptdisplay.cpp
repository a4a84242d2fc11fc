// SPDX-License-Identifier: GPL-3.0-or-later
// The script box as the player sees and uses it: colour codes shown as blocks of their colour,
// placeholders marked and selected whole by a double-click, undo and redo of the palette's appends.
#include "core/game/colourcodes.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "kit/contrast.h"
#include "support/chars.h"
#include "support/mainwindowfixture.h"
#include "support/swatches.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

namespace {

QString codeOf(const char* swatch) {
    return colourNamed(swatch).code.text();
}

// The smallest rectangle around the pixels of this colour in an area of an image.
QRect boundsOf(const QImage& image, const QRect& area, QColor colour) {
    QRect bounds;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) == colour.rgb())
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QString describe(const QRect& r) {
    return QStringLiteral("%1..%2 x %3..%4")
        .arg(r.left())
        .arg(r.right())
        .arg(r.top())
        .arg(r.bottom());
}

} // namespace

class TestScriptDisplay : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void colourCodeShowsAsABlockOfItsColour_data();
    void colourCodeShowsAsABlockOfItsColour();
    void marksLeaveTheTextAsItIs();
    void markScrolledIntoViewIsDrawn_data();
    void markScrolledIntoViewIsDrawn();
    void newPetNameShowsCodesAsBlocks_data();
    void newPetNameShowsCodesAsBlocks();
    void doubleClickSelectsAPlaceholderWhole_data();
    void doubleClickSelectsAPlaceholderWhole();
    void typingReplacesADoubleClickedPlaceholder();
    void aCommandJoinsOnlyAnOpenLine_data();
    void aCommandJoinsOnlyAnOpenLine();
    void aTokenFillsTheSelectedBlank_data();
    void aTokenFillsTheSelectedBlank();
    void undoAndRedoTakeOneAppendAtATime_data();
    void undoAndRedoTakeOneAppendAtATime();

private:
    // The caret's rectangle at a position of the script box, in the viewport.
    QRect caretAt(int position) const {
        QTextCursor cursor(window->scriptBox()->document());
        cursor.setPosition(position);
        return window->scriptBox()->cursorRect(cursor);
    }
    // The middle of the character at a position of the script box, in the viewport.
    QPoint characterAt(int position) const {
        return QPoint((caretAt(position).x() + caretAt(position + 1).x()) / 2,
                      caretAt(position).center().y());
    }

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

void TestScriptDisplay::colourCodeShowsAsABlockOfItsColour_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<int>("indent");

    // clang-format off
    QTest::newRow("Red, two characters") << codeOf("lRed") << QColor(0xFF, 0, 0) << "Red" << 1 << 0;
    QTest::newRow("White on the white box") << codeOf("lWhite") << QColor(Qt::white) << "White" << 1 << 0;
    QTest::newRow("Pink, 16 alone") << codeOf("lPink") << QColor(0xDE, 0x5A, 0x96) << "Pink" << 1 << 0;
    QTest::newRow("Purple, 17 alone") << codeOf("lPurple") << QColor(0xA8, 0x8F, 0xCD) << "Purple" << 1 << 0;
    QTest::newRow("no swatch's code") << chars({16, 2}) << QColor(0x80, 0x80, 0x80) << "Unknown colour" << 1 << 0;
    QTest::newRow("scrolled down and across") << codeOf("lBlue") << QColor(0, 0, 0xFF) << "Blue" << 60 << 150;
    // clang-format on
}

void TestScriptDisplay::colourCodeShowsAsABlockOfItsColour() {
    QFETCH(QString, code);
    QFETCH(QColor, fill);
    QFETCH(QString, name);
    QFETCH(int, linesBefore);
    QFETCH(int, indent);
    ScriptBox* box = window->scriptBox();
    window->appendToScript(QStringLiteral("/say \"msg\"\r\n").repeated(linesBefore) +
                           QString(indent, u' ') + QStringLiteral("ab ") + code +
                           QStringLiteral(" cd"));
    // The caret at the end brings the code's line into view.
    box->moveCursor(QTextCursor::End);
    if (indent > 0)
        QVERIFY(box->horizontalScrollBar()->value() > 0 && box->verticalScrollBar()->value() > 0);

    // The code's place on its line, as the box reports it.
    const int start = box->document()->findBlockByNumber(linesBefore).position() + indent + 3;
    const QRect line = caretAt(start);
    const QRect span(QPoint(line.x(), line.top()),
                     QPoint(caretAt(start + int(code.size())).x() - 1, line.bottom()));
    QVERIFY(span.width() > 1);

    // One block over the code's span, a border of the darker colour all round: looked for in
    // the spaces on either side too.
    const QImage shown = box->viewport()->grab().toImage();
    // The fill darkened, or the box's text colour where that would not stand out (White).
    const QColor border = contrast::blockOutline(fill, box->palette().color(QPalette::Base),
                                                 box->palette().color(QPalette::Text));
    const QRect block = boundsOf(shown, span.adjusted(-3, -2, 3, 2), border);
    QVERIFY2(span.adjusted(-1, 0, 1, 0).contains(block) && block.width() >= span.width() - 2,
             qPrintable(QStringLiteral("block %1, code %2").arg(describe(block), describe(span))));
    QCOMPARE(QColor(shown.pixel(block.center())), fill);
    // Within the span, nothing but the block and the box's white: the code's glyphs are hidden.
    for (int y = span.top(); y <= span.bottom(); ++y) {
        for (int x = span.left(); x <= span.right(); ++x) {
            const QRgb c = shown.pixel(x, y);
            QVERIFY2(c == fill.rgb() || c == border.rgb() || c == qRgb(0xFF, 0xFF, 0xFF),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(QColor(c).name()).arg(x).arg(y)));
        }
    }
    const QPoint middle = block.center();

    // Its colour's name as tooltip, and none over the text beside it.
    QHelpEvent onBlock(QEvent::ToolTip, middle, box->viewport()->mapToGlobal(middle));
    QCoreApplication::sendEvent(box->viewport(), &onBlock);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), name);
    const QPoint beside = characterAt(start - 3);
    QHelpEvent onText(QEvent::ToolTip, beside, box->viewport()->mapToGlobal(beside));
    QCoreApplication::sendEvent(box->viewport(), &onText);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestScriptDisplay::marksLeaveTheTextAsItIs() {
    ScriptBox* box = window->scriptBox();
    const QString script =
        QStringLiteral("/say \"msg\"\r\n/say <name> \"msg\"\r\n/me \"Emote\"\r\n") +
        chars({16, 23}) + QStringLiteral("red ") + chars({16}) + QStringLiteral("pink ") +
        chars({17, 16, 2}) + QStringLiteral("\r\n");
    window->appendToScript(script);
    QTest::keyClicks(box, QStringLiteral("<x>"));

    const QString expected = script + QStringLiteral("<x>");
    QCOMPARE(window->script(), expected);
    QCOMPARE(box->toPlainText(),
             QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The marks are there, on the display of every line that has one.
    for (int line = 0; line < 4; ++line)
        QVERIFY(!box->document()->findBlockByNumber(line).layout()->formats().isEmpty());
}

void TestScriptDisplay::markScrolledIntoViewIsDrawn_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("start"); // the mark's place on its line
    QTest::addColumn<int>("length");
    QTest::addColumn<QColor>("colour"); // shown by the mark alone: a border, a background
    QTest::addColumn<bool>("byCaret");  // the caret at the end, else the scroll bar

    const QString red = QStringLiteral("ab ") + codeOf("lRed") + QStringLiteral(" cd");
    const QString tell = QStringLiteral("/say <name> \"msg\"");
    const QColor blank(0xFF, 0xF4, 0xC4);
    // clang-format off
    QTest::newRow("colour block, scroll bar") << red << 3 << 2 << QColor(0xFF, 0, 0).darker(160) << false;
    QTest::newRow("colour block, caret at the end") << red << 3 << 2 << QColor(0xFF, 0, 0).darker(160) << true;
    QTest::newRow("placeholder, scroll bar") << tell << 5 << 6 << blank << false;
    QTest::newRow("placeholder, caret at the end") << tell << 13 << 3 << blank << true;
    // clang-format on
}

void TestScriptDisplay::markScrolledIntoViewIsDrawn() {
    QFETCH(QString, line);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QColor, colour);
    QFETCH(bool, byCaret);
    ScriptBox* box = window->scriptBox();
    // A megabyte of lines without marks, the marked line in the middle and at the end.
    const QString plain = QStringLiteral("/afk \r\n").repeated(1024 * 1024 / 14);
    box->setScript(plain + line + QStringLiteral("\r\n") + plain + line);
    const int middle = 1024 * 1024 / 14;
    const int target = byCaret ? box->document()->blockCount() - 1 : middle;

    if (byCaret)
        box->moveCursor(QTextCursor::End);
    else
        box->verticalScrollBar()->setValue(middle);
    const int at = box->document()->findBlockByNumber(target).position() + start;
    const QRect first = caretAt(at);
    QVERIFY(box->viewport()->rect().contains(first));
    const QRect span(QPoint(first.x(), first.top()),
                     QPoint(caretAt(at + length).x() - 1, first.bottom()));

    const QImage shown = box->viewport()->grab().toImage();
    const QRect drawn = boundsOf(shown, span.adjusted(-1, 0, 1, 0), colour);
    QVERIFY2(drawn.width() >= span.width() - 2,
             qPrintable(QStringLiteral("%1 drawn at %2, the mark at %3")
                            .arg(colour.name(), describe(drawn), describe(span))));
}

void TestScriptDisplay::newPetNameShowsCodesAsBlocks_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QString>("name");

    // clang-format off
    QTest::newRow("Red") << "ab" << codeOf("lRed") << QColor(0xFF, 0, 0) << "Red";
    QTest::newRow("Purple, one character") << "ab" << codeOf("lPurple") << QColor(0xA8, 0x8F, 0xCD) << "Purple";
    QTest::newRow("White") << "ab" << codeOf("lWhite") << QColor(Qt::white) << "White";
    QTest::newRow("scrolled to the end") << QString(30, u'x') + QStringLiteral("ab") << codeOf("lBlue") << QColor(0, 0, 0xFF) << "Blue";
    // clang-format on
}

void TestScriptDisplay::newPetNameShowsCodesAsBlocks() {
    QFETCH(QString, before);
    QFETCH(QString, code);
    QFETCH(QColor, fill);
    QFETCH(QString, name);
    auto* box = child<QLineEdit>("txtPetName2");
    box->setText(before + code + QStringLiteral("cd"));
    box->setFocus();
    const int start = int(before.size());
    const int end = start + int(code.size());
    const int middleRow = box->height() / 2;
    const QImage shown = box->grab().toImage();
    // Drawn, a long name scrolls to the caret at its end.
    if (before.size() > 2)
        QVERIFY(box->cursorPositionAt(QPoint(box->contentsRect().left() + 4, middleRow)) > 0);
    const QRect block = boundsOf(shown, box->contentsRect(),
                                 contrast::blockOutline(fill, box->palette().color(QPalette::Base),
                                                        box->palette().color(QPalette::Text)));
    QVERIFY(block.width() >= 2 && block.height() >= box->fontMetrics().height() / 2);
    QCOMPARE(QColor(shown.pixel(block.center())), fill);
    // The block stands where the line edit itself places the code's characters: centred on
    // them, over the middle of each, clear of the characters on either side. A character's
    // middle is where the line edit's caret place under the pointer moves past it.
    const auto middleOf = [&](int index) {
        int x = 0;
        while (x < box->width() && box->cursorPositionAt(QPoint(x, middleRow)) <= index)
            ++x;
        return x - 0.5;
    };
    const double blockCentre = (block.left() + block.right() + 1) / 2.0;
    const double codeCentre = (middleOf(start) + middleOf(end - 1)) / 2;
    QVERIFY2(
        qAbs(blockCentre - codeCentre) <= 1,
        qPrintable(
            QStringLiteral("block %1, code's centre %2").arg(describe(block)).arg(codeCentre)));
    for (int i = start; i < end; ++i)
        QVERIFY(middleOf(i) > block.left() - 1 && middleOf(i) < block.right() + 1);
    QVERIFY(middleOf(start - 1) < block.left());
    QVERIFY(middleOf(end) > block.right() + 1);

    QHelpEvent onBlock(QEvent::ToolTip, block.center(), box->mapToGlobal(block.center()));
    QCoreApplication::sendEvent(box, &onBlock);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), name);
    QCOMPARE(box->text(), before + code + QStringLiteral("cd"));
}

void TestScriptDisplay::doubleClickSelectsAPlaceholderWhole_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("selected");

    const QString kick = QStringLiteral("/org kick <name of player> \"msg\"");
    // clang-format off
    QTest::newRow("inside angle brackets") << kick << int(kick.indexOf(u"of")) << "<name of player>";
    QTest::newRow("on the opening bracket") << kick << int(kick.indexOf(u'<')) << "<name of player>";
    QTest::newRow("on the closing bracket") << kick << int(kick.indexOf(u'>')) << "<name of player>";
    QTest::newRow("msg with its quotation marks") << kick << int(kick.indexOf(u"msg") + 1) << "\"msg\"";
    QTest::newRow("Emote") << QStringLiteral("/me \"Emote\"") << 6 << "\"Emote\"";
    QTest::newRow("other words as usual") << kick << 6 << "kick";
    // clang-format on
}

void TestScriptDisplay::doubleClickSelectsAPlaceholderWhole() {
    QFETCH(QString, line);
    QFETCH(int, at);
    QFETCH(QString, selected);
    ScriptBox* box = window->scriptBox();
    window->appendToScript(line + QStringLiteral("\r\n"));

    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, characterAt(at));
    QCOMPARE(box->textCursor().selectedText(), selected);
}

void TestScriptDisplay::typingReplacesADoubleClickedPlaceholder() {
    ScriptBox* box = window->scriptBox();
    window->appendToScript(QStringLiteral("/say <name> \"msg\"\r\n"));

    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, characterAt(7));
    QTest::keyClicks(box, QStringLiteral("Bob"));
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, characterAt(10));
    QTest::keyClicks(box, QStringLiteral("hi"));
    QCOMPARE(window->script(), QStringLiteral("/say Bob hi\r\n"));
}

// A command line goes on the last line only where that line is empty or ends in a blank; an
// inline token always continues it.
void TestScriptDisplay::aCommandJoinsOnlyAnOpenLine_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("script");

    const QString red = codeOf("lRed");
    // clang-format off
    QTest::newRow("empty script") << "" << "/bow\r\n" << "/bow\r\n";
    QTest::newRow("typed line") << "/say Hello everyone" << "/bow\r\n" << "/say Hello everyone\r\n/bow\r\n";
    QTest::newRow("typed line ending in a blank") << "/tell Bob " << "/bow\r\n" << "/tell Bob /bow\r\n";
    QTest::newRow("ending in a tab") << "x\t" << "/bow\r\n" << "x\t/bow\r\n";
    QTest::newRow("after an inline token") << "%t " << "/say \"msg\"\r\n" << "%t /say \"msg\"\r\n";
    QTest::newRow("after a colour code") << red << "/bow\r\n" << red + "\r\n/bow\r\n";
    QTest::newRow("after a line end") << "/afk\n" << "/bow\r\n" << "/afk\r\n/bow\r\n";
    QTest::newRow("a block of lines") << "hi" << "/a\r\n/b\r\n" << "hi\r\n/a\r\n/b\r\n";
    QTest::newRow("a token continues a typed word") << "hi" << "%1 " << "hi%1 ";
    QTest::newRow("a colour code continues a typed word") << "hi" << red << "hi" + red;
    // clang-format on
}

void TestScriptDisplay::aCommandJoinsOnlyAnOpenLine() {
    QFETCH(QString, before);
    QFETCH(QString, added);
    QFETCH(QString, script);
    window->scriptBox()->insertPlainText(before);
    window->appendToScript(added);
    QCOMPARE(window->script(), script);
}

// With a placeholder selected, a token takes its place, less its trailing blank, as one edit;
// with any other selection, or with a command line, the click appends at the end.
void TestScriptDisplay::aTokenFillsTheSelectedBlank_data() {
    QTest::addColumn<QString>("select"); // "F3", "Shift+F3", "double-click" or "drag"
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("script");

    // clang-format off
    QTest::newRow("F3, then 2") << "F3" << "cmdCh2" << "/tell %2 \"msg\"\r\n";
    QTest::newRow("Shift+F3, then Current Selection") << "Shift+F3" << "cmdCurSel" << "/tell <name> %t\r\n";
    QTest::newRow("double-click, then Current Selection") << "double-click" << "cmdCurSel" << "/tell %t \"msg\"\r\n";
    QTest::newRow("F3, then Charater Name") << "F3" << "cmdChrName" << "/tell %m \"msg\"\r\n";
    QTest::newRow("F3, then a command appends") << "F3" << "cmdChatAfk" << "/tell <name> \"msg\"\r\n/afk\r\n";
    QTest::newRow("a selection that is no blank") << "drag" << "cmdCh2" << "/tell <name> \"msg\"\r\n%2 ";
    // clang-format on
}

void TestScriptDisplay::aTokenFillsTheSelectedBlank() {
    QFETCH(QString, select);
    QFETCH(QString, button);
    QFETCH(QString, script);
    ScriptBox* box = window->scriptBox();
    click(QStringLiteral("cmdChatTell"));
    const QString before = window->script();
    box->setFocus();
    if (select == u"F3") {
        press(Qt::Key_F3, Qt::NoModifier);
    } else if (select == u"Shift+F3") {
        press(Qt::Key_F3, Qt::ShiftModifier);
    } else if (select == u"double-click") {
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, characterAt(8));
    } else {
        QTextCursor part = box->textCursor();
        part.setPosition(1);
        part.setPosition(4, QTextCursor::KeepAnchor);
        box->setTextCursor(part);
    }
    QVERIFY(box->textCursor().hasSelection());

    click(button);
    QCOMPARE(window->script(), script);
    // One undo, from wherever the click left the focus, brings the script back.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->script(), before);
}

void TestScriptDisplay::undoAndRedoTakeOneAppendAtATime_data() {
    QTest::addColumn<Qt::Key>("redoKey");
    QTest::addColumn<Qt::KeyboardModifiers>("redoModifiers");
    // clang-format off
    QTest::newRow("Ctrl+Shift+Z") << Qt::Key_Z << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Y") << Qt::Key_Y << Qt::KeyboardModifiers(Qt::ControlModifier);
    // clang-format on
}

void TestScriptDisplay::undoAndRedoTakeOneAppendAtATime() {
    QFETCH(Qt::Key, redoKey);
    QFETCH(Qt::KeyboardModifiers, redoModifiers);
    ScriptBox* box = window->scriptBox();
    QCOMPARE(QApplication::focusWidget(), box);
    auto* undo = child<QAction>("mnuUndo");
    auto* redo = child<QAction>("mnuRedo");
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // Typing, an append that ends a line, two inline appends in a row, typing right after them.
    QTest::keyClicks(box, QStringLiteral("ab"));
    window->appendToScript(QStringLiteral("/say \"msg\"\r\n"));
    window->appendToScript(QStringLiteral("%1 "));
    window->appendToScript(QStringLiteral("%2 "));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("cd"));
    const QStringList states = {QString(),
                                QStringLiteral("ab"),
                                QStringLiteral("ab\r\n/say \"msg\"\r\n"),
                                QStringLiteral("ab\r\n/say \"msg\"\r\n%1 "),
                                QStringLiteral("ab\r\n/say \"msg\"\r\n%1 %2 "),
                                QStringLiteral("ab\r\n/say \"msg\"\r\n%1 %2 cd")};
    // The buffer and the box's text both, after every step.
    const auto shown = [box] { return box->toPlainText().replace(u'\n', QStringLiteral("\r\n")); };
    QCOMPARE(window->script(), states.last());

    for (qsizetype state = states.size() - 2; state >= 0; --state) {
        QVERIFY(undo->isEnabled());
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->script(), states[state]);
        QCOMPARE(shown(), states[state]);
        QVERIFY(redo->isEnabled());
    }
    QVERIFY(!undo->isEnabled());
    for (qsizetype state = 1; state < states.size(); ++state) {
        QVERIFY(redo->isEnabled());
        press(redoKey, redoModifiers);
        QCOMPARE(window->script(), states[state]);
        QCOMPARE(shown(), states[state]);
        QVERIFY(undo->isEnabled());
    }
    QVERIFY(!redo->isEnabled());
}

QTEST_MAIN(TestScriptDisplay)
#include "tst_scriptdisplay.moc"
