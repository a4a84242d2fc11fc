// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on real desktops: a window that grows, parked controls out of the keyboard's
// path, a script box that shows what a click added, marks that read on light and dark themes.
#include "app/appearance.h"
#include "core/game/colourcodes.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "kit/contrast.h"
#include "support/mainwindowfixture.h"
#include "support/pixels.h"
#include "support/swatches.h"

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>

#include <memory>

class TestWindowFit : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { applyAppearance(*qApp); }
    void init() { startWindow(); }
    void cleanup() {
        stopWindow();
        QApplication::setPalette(QPalette());
        applyAppearance(*qApp);
    }

    void growingGivesTheScriptBoxTheRoom_data();
    void growingGivesTheScriptBoxTheRoom();
    void colourFrameGrowsTheWindowOrTakesTheExtraHeight();
    void colourFrameGivesBackWhatItTook();
    void colourFrameGivesBackThePlace();
    void tabVisitsOnlyShownControls_data();
    void tabVisitsOnlyShownControls();
    void boxShowsWhatWasAdded();
    void undoShowsWhatItChanged();
    void contrastRatios_data();
    void contrastRatios();
    void marksReadOnTheirPalette_data();
    void marksReadOnTheirPalette();
    void clientBackgroundFollowsTheDesktop();
    void menuBarExtensionIconIsTheStylesOwn();
    void styleChosenOnTheCommandLine_data();
    void styleChosenOnTheCommandLine();

private:
    // Makes the client area this size, as dragging the window's edge does.
    void resizeClient(QSize size) {
        const QSize around = window->size() - window->clientArea()->size();
        window->resize(size + around);
        QTRY_COMPARE(window->clientArea()->size(), size.expandedTo(QSize(664, 438)));
    }
    QRect geometryOf(const char* name) const { return child<QWidget>(name)->geometry(); }
    // Every frame shows its four borders: the frames along the right edge stand nearly as far
    // from it as those along the left edge stand from theirs (105 twips against 120), and none
    // reaches the bottom edge.
    void framesShowTheirBorders() const {
        QWidget* client = window->clientArea();
        const int left = geometryOf("fEmotes").left();
        for (QGroupBox* frame : client->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            if (!frame->isVisibleTo(window.get()))
                continue;
            const QRect r = frame->geometry();
            QVERIFY2(r.left() >= left && r.top() >= left &&
                         client->width() - 1 - r.right() >= left * 105 / 120 &&
                         r.bottom() < client->height() - 1,
                     qPrintable(frame->objectName()));
        }
    }
};

void TestWindowFit::growingGivesTheScriptBoxTheRoom_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("scriptBox");

    // The layout's own size, 664 x 438, with the script box at 136, 8, 353 x 265.
    // clang-format off
    QTest::newRow("as drawn") << QSize(664, 438) << QRect(136, 8, 353, 265);
    QTest::newRow("wider") << QSize(900, 438) << QRect(136, 8, 589, 265);
    QTest::newRow("taller") << QSize(664, 700) << QRect(136, 8, 353, 527);
    QTest::newRow("1200 x 800") << QSize(1200, 800) << QRect(136, 8, 889, 627);
    QTest::newRow("smaller than the layout") << QSize(400, 300) << QRect(136, 8, 353, 265);
    // clang-format on
}

// The frames right of the script box keep their distance to the right edge, those below it to the
// bottom edge, the others their place; nothing but the script box changes size.
void TestWindowFit::growingGivesTheScriptBoxTheRoom() {
    QFETCH(QSize, client);
    QFETCH(QRect, scriptBox);
    const QStringList names = {"fEmotes",  "listEmotes", "fChatVar", "frmPetCom",
                               "Frame5",   "Frame6",     "Frame9",   "fmOrg",
                               "cmdDelay", "txtDelay",   "cmdEnter"};
    const QSize before = window->clientArea()->size();
    QHash<QString, QRect> drawn;
    for (const QString& name : names)
        drawn[name] = geometryOf(qPrintable(name));

    resizeClient(client);
    QCOMPARE(window->scriptBox()->geometry(), scriptBox);
    const QSize grown = window->clientArea()->size() - before;
    for (const QString& name : names) {
        QRect expected = drawn[name];
        if (expected.left() > 136 + 353 - 1)
            expected.translate(grown.width(), 0);
        if (expected.top() > 8 + 265 - 1)
            expected.translate(0, grown.height());
        // The emote list beside the script box grows with its height, in its frame.
        if (name == u"fEmotes" || name == u"listEmotes")
            expected.setHeight(expected.height() + grown.height());
        QCOMPARE(geometryOf(qPrintable(name)), expected);
    }
    QVERIFY(window->minimumSize().width() >= 664 && window->minimumSize().height() >= 438);

    framesShowTheirBorders();
}

void TestWindowFit::colourFrameGrowsTheWindowOrTakesTheExtraHeight() {
    // The tallest client area the screen's free area holds.
    const int room = window->screen()->availableGeometry().height() -
                     (window->frameGeometry().height() - window->clientArea()->height());
    QVERIFY(room >= 438 + 56 + 10);
    const int height = room - 56 - 10;
    resizeClient(QSize(700, height));
    const int grownBox = window->scriptBox()->height();
    QCOMPARE(grownBox, 265 + height - 438);

    // The screen has room: the window grows by the colour frame's height, 56 pixels, and the
    // frame stands along the bottom, as far from it as drawn, clear of the frames above it.
    click(QStringLiteral("chColor"));
    QCOMPARE(window->clientArea()->size(), QSize(700, height + 56));
    QCOMPARE(window->scriptBox()->height(), grownBox);
    const QRect colours = geometryOf("fColor");
    QCOMPARE(window->clientArea()->height() - 1 - colours.bottom(), 494 - 1 - (433 + 57 - 1));
    QVERIFY(!colours.intersects(geometryOf("Frame6")));
    click(QStringLiteral("chColor"));
    QCOMPARE(window->clientArea()->size(), QSize(700, height));
    QCOMPARE(window->scriptBox()->height(), grownBox);

    // A window as tall as the screen's free area: the script box gives up the height, and gets
    // it back when the frame goes.
    resizeClient(QSize(700, room));
    const int tallBox = window->scriptBox()->height();
    click(QStringLiteral("chColor"));
    QCOMPARE(window->clientArea()->height(), room);
    QCOMPARE(window->scriptBox()->height(), tallBox - 56);
    QVERIFY(window->clientArea()->rect().contains(geometryOf("fColor")));
    click(QStringLiteral("chColor"));
    QCOMPARE(window->clientArea()->height(), room);
    QCOMPARE(window->scriptBox()->height(), tallBox);
}

// At the size the window starts with, unticking Color gives back the height it took: the window
// is as high as before, the frames below the script box stand where they stood.
void TestWindowFit::colourFrameGivesBackWhatItTook() {
    const QSize window0 = window->size();
    const QSize client0 = window->clientArea()->size();
    const QRect chatCommands0 = geometryOf("Frame6");
    const QRect emotes0 = geometryOf("fEmotes");
    click(QStringLiteral("chColor"));
    QCOMPARE(window->size(), window0 + QSize(0, 56));
    framesShowTheirBorders();
    click(QStringLiteral("chColor"));
    QCOMPARE(window->size(), window0);
    QCOMPARE(window->clientArea()->size(), client0);
    QCOMPARE(geometryOf("Frame6"), chatCommands0);
    QCOMPARE(geometryOf("fEmotes"), emotes0);
}

// A window standing on the screen's bottom edge moves up to show the colour frame on the screen,
// and back down when the frame goes; once the player has moved it, it stays where they put it.
void TestWindowFit::colourFrameGivesBackThePlace() {
    const QRect free = window->screen()->availableGeometry();
    const QPoint low(free.left() + 10, free.bottom() + 1 - window->frameGeometry().height());
    window->move(low);
    QTRY_COMPARE(window->pos(), low);
    click(QStringLiteral("chColor"));
    QVERIFY(free.contains(window->frameGeometry()));
    QCOMPARE(window->pos(), low - QPoint(0, 56));
    click(QStringLiteral("chColor"));
    QCOMPARE(window->pos(), low);

    click(QStringLiteral("chColor"));
    const QPoint moved = window->pos() + QPoint(5, -5);
    window->move(moved);
    click(QStringLiteral("chColor"));
    QCOMPARE(window->pos(), moved);
}

void TestWindowFit::tabVisitsOnlyShownControls_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("colours");
    QTest::addColumn<QString>("panelButton"); // a button of the panel in the panel place

    // clang-format off
    QTest::newRow("Org Com") << "optOrg" << false << "cmdOrgRanks";
    QTest::newRow("Sys Com") << "optSys" << false << "cmdSysCamp";
    QTest::newRow("Voice") << "opVoice" << false << "cmdVHeal";
    QTest::newRow("Voice, Color") << "opVoice" << true << "cmdVHeal";
    // clang-format on
}

// From the script box round to it again, Tab stops only at controls the player can see, the
// chosen panel's among them, in a window grown large enough to show anything parked.
void TestWindowFit::tabVisitsOnlyShownControls() {
    QFETCH(QString, option);
    QFETCH(bool, colours);
    QFETCH(QString, panelButton);
    click(option);
    if (colours)
        click(QStringLiteral("chColor"));
    resizeClient(QSize(1200, 800));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->scriptBox()->setFocus();

    QStringList visited;
    QWidget* at = window->scriptBox();
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        QVERIFY(at);
        if (at == window->scriptBox())
            break;
        QVERIFY2(at->isVisible(), qPrintable(at->objectName() + QStringLiteral(" is hidden")));
        QVERIFY2(window->clientArea()->rect().contains(
                     QRect(at->mapTo(window->clientArea(), QPoint()), at->size())),
                 qPrintable(at->objectName()));
        visited << at->objectName();
    }
    QCOMPARE(QApplication::focusWidget(), window->scriptBox());
    // The delay button follows the script box, as "Charater Name" is hidden.
    // The frame right of the script box follows it; "Charater Name" beyond the edge is hidden.
    QCOMPARE(visited.value(0), QStringLiteral("cmdCh1"));
    QVERIFY2(visited.contains(panelButton), qPrintable(visited.join(u' ')));
    for (const char* hidden : {"cmdCharName", "Command1", "cmdTargetName", "cmdLogChat"})
        QVERIFY(!visited.contains(QLatin1StringView(hidden)));
}

// After each click the script's end is in view and the caret, which stood at the end, stands
// after what the click added; F3 then selects the added command's first blank.
void TestWindowFit::boxShowsWhatWasAdded() {
    ScriptBox* box = window->scriptBox();
    type(QStringLiteral("txtPetName2"), QStringLiteral("Rex"));
    // Rename blocks that fill the box.
    for (const char* rename : {"cmdRenAttack", "cmdRenEngiPet", "cmdRenCratPet"})
        click(QString::fromLatin1(rename));
    QVERIFY(box->verticalScrollBar()->maximum() > 0);
    const QStringList buttons = {"cmdChatSay", "cmdOrgRanks", "cmdChatAfk", "cmdChatTell"};
    int lastStart = 0;
    for (int i = 0; i < 60; ++i) {
        lastStart = box->document()->characterCount() - 1;
        click(buttons[i % buttons.size()]);
        // The script's last line, and the end of the line the click wrote before it.
        QTextCursor last(box->document());
        last.movePosition(QTextCursor::End);
        QVERIFY2(box->viewport()->rect().contains(box->cursorRect(last)),
                 qPrintable(QString::number(i)));
        last.movePosition(QTextCursor::PreviousCharacter);
        QVERIFY(box->viewport()->rect().contains(box->cursorRect(last)));
        QCOMPARE(box->textCursor().position(), box->document()->characterCount() - 1);
    }
    const QString script = box->toPlainText();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(QApplication::focusWindow(), Qt::Key_F3);
    // The last click was "Tell", "/tell <name> "msg"": its first blank is "<name>".
    QCOMPARE(script.mid(lastStart), QStringLiteral("/tell <name> \"msg\"\n"));
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("<name>"));
    QCOMPARE(box->textCursor().selectionStart(), lastStart + 6);
}

void TestWindowFit::undoShowsWhatItChanged() {
    ScriptBox* box = window->scriptBox();
    for (int i = 0; i < 60; ++i)
        click(QStringLiteral("cmdChatSay"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    box->verticalScrollBar()->setValue(0);
    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->document()->blockCount(), 60);
    QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
    QCOMPARE(box->textCursor().position(), box->document()->characterCount() - 1);
}

void TestWindowFit::contrastRatios_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");

    // clang-format off
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    QTest::newRow("#767676 on white, the lightest grey for text") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    QTest::newRow("pure blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
    // clang-format on
}

void TestWindowFit::contrastRatios() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrast::ratio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(contrast::ratio(a, b))));
}

void TestWindowFit::marksReadOnTheirPalette_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPalette>("palette");

    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // clang-format off
    QTest::newRow("default") << "Windows" << QPalette();
    QTest::newRow("Fusion light") << "Fusion" << fusion->standardPalette();
    QTest::newRow("Fusion dark") << "Fusion" << darkPalette();
    // clang-format on
}

// In the colours the script box paints: the text of placeholders and of characters the game shows
// as "?" over their marks, each in a colour of its own, at 4.5:1 or more, each colour block's
// outline over the box's background at 3:1 or more.
void TestWindowFit::marksReadOnTheirPalette() {
    QFETCH(QString, style);
    QFETCH(QPalette, palette);
    stopWindow();
    qApp->setStyle(QStyleFactory::create(style));
    if (palette != QPalette())
        QApplication::setPalette(palette);
    startWindow();

    ScriptBox* box = window->scriptBox();
    QString line = QStringLiteral("/tell <name> msg \u041f\u0440\u0438 ");
    QList<std::pair<int, QString>> codes;
    for (const colourcodes::Colour& colour : colourcodes::colours()) {
        codes.append({int(line.size()), QString::fromLatin1(colour.caption).trimmed()});
        line += colour.code.text() + u' ';
    }
    box->setScript(line);
    box->horizontalScrollBar()->setValue(0);
    const QImage shown = box->viewport()->grab().toImage();
    const auto caretAt = [box](int position) {
        QTextCursor c(box->document());
        c.setPosition(position);
        return box->cursorRect(c);
    };
    const QColor background = commonest(shown, QRect(0, shown.height() - 20, shown.width(), 10));
    QCOMPARE(background, box->palette().color(QPalette::Base));

    // The two placeholders, then the three letters the game shows as "?".
    QList<QColor> fills;
    for (const auto& [start, length] : {std::pair{6, 6}, std::pair{13, 3}, std::pair{17, 3}}) {
        const QRect mark(QPoint(caretAt(start).x() + 1, caretAt(start).top()),
                         QPoint(caretAt(start + length).x() - 1, caretAt(start).bottom()));
        const QColor fill = commonest(shown, mark);
        QVERIFY2(fill != background, "no mark painted");
        fills.append(fill);
        const QColor text = farthestFrom(shown, mark, fill);
        QVERIFY2(contrast::ratio(text, fill) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3")
                                .arg(text.name(), fill.name())
                                .arg(contrast::ratio(text, fill))));
    }
    QCOMPARE(fills[1], fills[0]);
    QVERIFY(fills[2] != fills[0]);
    for (const auto& [start, name] : codes) {
        const QRect at = caretAt(start);
        if (at.x() >= shown.width() - 4)
            break; // past the box's right edge
        // From the code's left edge along the middle of its line, the first pixel that is not
        // the background is the block's outline.
        const int y = at.center().y();
        QColor outline = background;
        for (int x = at.x(); x < at.x() + 8 && outline == background; ++x)
            outline = QColor::fromRgb(shown.pixel(x, y));
        QVERIFY2(contrast::ratio(outline, background) >= 3.0,
                 qPrintable(QStringLiteral("%1: outline %2 on %3: %4")
                                .arg(name, outline.name(), background.name())
                                .arg(contrast::ratio(outline, background))));
    }
}

// Between the frames the window is white on a light desktop, and takes the colour of the text
// boxes on a dark one, also when the desktop turns dark while the program runs.
void TestWindowFit::clientBackgroundFollowsTheDesktop() {
    const auto between = [this] {
        return QColor(window->clientArea()->grab().toImage().pixel(2, 2));
    };
    QCOMPARE(between(), QColor(Qt::white));
    QApplication::setPalette(darkPalette());
    QTRY_COMPARE(between(), QColor(0x19, 0x19, 0x19));
    QApplication::setPalette(QPalette());
    QTRY_COMPARE(between(), QColor(Qt::white));
}

// The program's look reads the menu bar's extension icon only when it is drawn; drawn, it is the
// Windows style's own, in both directions, and other icons are the style's too.
void TestWindowFit::menuBarExtensionIconIsTheStylesOwn() {
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning}) {
        const QIcon shown = qApp->style()->standardIcon(which);
        const QIcon own = windows->standardIcon(which);
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.availableSizes(), own.availableSizes());
        for (const int size : {8, 16, 32})
            QCOMPARE(shown.pixmap(size).toImage(), own.pixmap(size).toImage());
    }
}

// A style named on the command line is kept; other options, and ones that only start alike, are
// not a choice of style.
void TestWindowFit::styleChosenOnTheCommandLine_data() {
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("chosen");
    // clang-format off
    QTest::newRow("none") << QList<QByteArray>{} << false;
    QTest::newRow("-style NAME") << QList<QByteArray>{"-style", "fusion"} << true;
    QTest::newRow("--style=NAME") << QList<QByteArray>{"--style=fusion"} << true;
    QTest::newRow("-style=NAME after a file") << QList<QByteArray>{"a.txt", "-style=fusion"} << true;
    QTest::newRow("-stylesheet") << QList<QByteArray>{"-stylesheet", "a.qss"} << false;
    QTest::newRow("---style") << QList<QByteArray>{"---style", "fusion"} << false;
    QTest::newRow("a file named style") << QList<QByteArray>{"style"} << false;
    QTest::newRow("-platform") << QList<QByteArray>{"-platform", "offscreen"} << false;
    // clang-format on
}

void TestWindowFit::styleChosenOnTheCommandLine() {
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, chosen);
    if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QSKIP("QT_STYLE_OVERRIDE chooses a style whatever the command line says");
    std::vector<const char*> argv{"orlenza"};
    for (const QByteArray& argument : arguments)
        argv.push_back(argument.constData());
    QCOMPARE(styleChosen(static_cast<int>(argv.size()), argv.data()), chosen);
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
