// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told: every control that takes the focus or can be pressed has a name
// and the role of its kind, names are never shared within a frame, the table of names that the
// desktop's accessibility bus is checked against too, the colour swatches as buttons, and the
// colour codes in the script box and the New Pet Name box read by their colours' names.
#include "core/game/insertion.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "pets/swatch.h"
#include "settings/settingswindow.h"
#include "support/chars.h"
#include "support/mainwindowfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// The role each kind of control must have, by the word the table uses for it.
QAccessible::Role roleOfWord(const QString& word) {
    if (word == u"button")
        return QAccessible::Button;
    if (word == u"text")
        return QAccessible::EditableText;
    if (word == u"list")
        return QAccessible::List;
    if (word == u"check")
        return QAccessible::CheckBox;
    if (word == u"radio")
        return QAccessible::RadioButton;
    return QAccessible::NoRole;
}

// The role a control must have for its class; NoRole for a class the program does not use.
QAccessible::Role roleOfControl(const QWidget* w) {
    if (qobject_cast<const QCheckBox*>(w))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton*>(w))
        return QAccessible::RadioButton;
    if (qobject_cast<const QAbstractButton*>(w))
        return QAccessible::Button;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return QAccessible::EditableText;
    if (qobject_cast<const QListView*>(w))
        return QAccessible::List;
    return QAccessible::NoRole;
}

// The caption of the frame that holds a control, "-" when it stands on the window itself.
QString frameOf(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (const auto* frame = qobject_cast<const QGroupBox*>(p))
            return frame->title();
    }
    return QStringLiteral("-");
}

bool pressable(QAccessibleInterface* iface) {
    QAccessibleActionInterface* actions = iface->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// Every control a user can reach: shown, and taking the focus or pressable.
void collectControls(QAccessibleInterface* iface, QList<QAccessibleInterface*>& found) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child)
            continue;
        auto* w = qobject_cast<QWidget*>(child->object());
        if (!w || !w->isVisible() || w->isWindow())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) || pressable(child))
            found << child;
        collectControls(child, found);
    }
}

} // namespace

class TestAccessibility : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void namedControls_data();
    void namedControls();
    void everyControlIsNamedOncePerFrame_data();
    void everyControlIsNamedOncePerFrame();
    void swatchesAreButtons();
    void windowsReadAs_data();
    void windowsReadAs();
    void colourCodesReadByName_data();
    void colourCodesReadByName();
    void readerStepsOverACodeWhole_data();
    void readerStepsOverACodeWhole();
    void scriptLinesReadWithTheirNames();
    void editsThroughTheReaderKeepTheCodes_data();
    void editsThroughTheReaderKeepTheCodes();

private:
    // The three windows a player meets, by their titles as the table names them.
    QWidget* windowTitled(const QString& title) const;
    // Does what a player does: clicks a swatch or the check box "Port To Pet Name" (a step named
    // after its control), or types a text at the end of the box.
    void play(QWidget* box, const QStringList& steps);
    // The box's text as the program holds it.
    static QString textOf(QWidget* box);
};

void TestAccessibility::init() {
    startWindow();
    // The colour frame and the Run Preview show, the settings window and the command finder are
    // open.
    click(QStringLiteral("chColor"));
    window->showRunPreview(true);
    child<QAction>(QStringLiteral("mnuConfig"))->trigger();
    child<QAction>(QStringLiteral("mnuFindCommand"))->trigger();
    QVERIFY(window->settingsWindow() && window->settingsWindow()->isVisible());
    QVERIFY(child<QWidget>(QStringLiteral("frmFindCommand"))->isVisible());
}

void TestAccessibility::cleanup() {
    stopWindow();
}

QWidget* TestAccessibility::windowTitled(const QString& title) const {
    if (title == u"Orlenza")
        return window.get();
    if (title == u"Orlenza Config")
        return window->settingsWindow();
    if (title == u"Find Command")
        return child<QWidget>(QStringLiteral("frmFindCommand"));
    return nullptr;
}

void TestAccessibility::namedControls_data() {
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");

    QFile table(QStringLiteral(ORLENZA_ACCESSIBLE_NAMES));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        QVERIFY2(f.size() == 5, qPrintable(line));
        QTest::addRow("%s", qPrintable(f[2])) << f[0] << f[1] << f[2] << f[3] << f[4];
    }
}

void TestAccessibility::namedControls() {
    QFETCH(QString, windowTitle);
    QFETCH(QString, frame);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, role);

    QWidget* top = windowTitled(windowTitle);
    QVERIFY(top);
    QCOMPARE(QAccessible::queryAccessibleInterface(top)->text(QAccessible::Name), windowTitle);
    auto* w = childOf<QWidget>(top, control);
    QCOMPARE(frameOf(w), frame);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), roleOfWord(role));
}

void TestAccessibility::windowsReadAs_data() {
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<int>("role"); // QAccessible::Role
    // clang-format off
    QTest::newRow("main window") << "Orlenza" << int(QAccessible::Window);
    QTest::newRow("command finder") << "Find Command" << int(QAccessible::Dialog);
    // clang-format on
}

// Screen readers say what kind of window opened: the finder is a dialog, not a filler.
void TestAccessibility::windowsReadAs() {
    QFETCH(QString, windowTitle);
    QFETCH(int, role);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(windowTitled(windowTitle));
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
}

void TestAccessibility::everyControlIsNamedOncePerFrame_data() {
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<int>("atLeast"); // controls found, so that an empty walk cannot pass
    // clang-format off
    QTest::newRow("main window") << "Orlenza" << 90;
    QTest::newRow("settings window") << "Orlenza Config" << 3;
    QTest::newRow("command finder") << "Find Command" << 1;
    // clang-format on
}

void TestAccessibility::everyControlIsNamedOncePerFrame() {
    QFETCH(QString, windowTitle);
    QFETCH(int, atLeast);

    QList<QAccessibleInterface*> controls;
    collectControls(QAccessible::queryAccessibleInterface(windowTitled(windowTitle)), controls);
    QVERIFY2(controls.size() >= atLeast, qPrintable(QString::number(controls.size())));

    QHash<QString, QString> named; // frame and name in lower case -> the control that has it
    for (QAccessibleInterface* iface : std::as_const(controls)) {
        auto* w = qobject_cast<QWidget*>(iface->object());
        const QString what = w->objectName();
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(what));
        QVERIFY2(!name.contains(u'&') || name.contains(QStringLiteral(" & ")), qPrintable(name));
        QVERIFY2(roleOfControl(w) != QAccessible::NoRole, qPrintable(what));
        QVERIFY2(iface->role() == roleOfControl(w), qPrintable(what));
        const QString key = frameOf(w) + u'\n' + name.toLower();
        QVERIFY2(!named.contains(key),
                 qPrintable(QStringLiteral("%1 and %2 are both \"%3\" in %4")
                                .arg(named.value(key), what, name, frameOf(w))));
        named.insert(key, what);
    }
}

void TestAccessibility::swatchesAreButtons() {
    // Shown, every swatch is in the Tab order; hidden, none is.
    const auto swatchesReached = [this] {
        window->scriptBox()->setFocus();
        QSet<QString> reached;
        for (int i = 0; i < 250; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (auto* swatch = qobject_cast<Swatch*>(QApplication::focusWidget()))
                reached.insert(swatch->objectName());
        }
        return reached.size();
    };
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(swatchesReached(), 24);
    click(QStringLiteral("chColor"));
    QCOMPARE(swatchesReached(), 0);
    click(QStringLiteral("chColor"));

    // Space and Enter on the focused swatch and the press action each add its code, as a click.
    auto* red = child<QWidget>(QStringLiteral("lRed"));
    red->setFocus();
    QTest::keyClick(red, Qt::Key_Space);
    QTest::keyClick(red, Qt::Key_Return);
    // A click adds it too, and leaves the focus where it was.
    auto* newPetName = child<QWidget>(QStringLiteral("txtPetName2"));
    newPetName->setFocus();
    QTest::mouseClick(red, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), newPetName);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(red);
    QVERIFY(pressable(iface));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press action clicks as a button does, after a moment in which the button shows down.
    QTRY_COMPARE(window->script(), QStringLiteral("\x10\x17").repeated(4)); // Red's code, 4 times
}

void TestAccessibility::play(QWidget* box, const QStringList& steps) {
    for (const QString& step : steps) {
        if (step == u"ckPetColor" ||
            (step.startsWith(u'l') && step.size() > 1 && step[1].isUpper())) {
            click(step);
            continue;
        }
        if (auto* document = qobject_cast<QPlainTextEdit*>(box))
            document->moveCursor(QTextCursor::End);
        else
            static_cast<QLineEdit*>(box)->end(false);
        QTest::keyClicks(box, step);
    }
}

QString TestAccessibility::textOf(QWidget* box) {
    if (auto* document = qobject_cast<QPlainTextEdit*>(box))
        return document->toPlainText();
    return static_cast<QLineEdit*>(box)->text();
}

void TestAccessibility::colourCodesReadByName_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("text"); // as the box holds it, written as withCodes() reads it

    // clang-format off
    QTest::newRow("Red") << "txtScript" << QStringList{"lRed"} << "[Red]" << "[16][23]";
    QTest::newRow("a word after Red") << "txtScript" << QStringList{"lRed", "Hi"} << "[Red]Hi" << "[16][23]Hi";
    QTest::newRow("a chat line, then Black") << "txtScript" << QStringList{"/say hi ", "lBlack"} << "/say hi [Black]" << "/say hi [16][11]";
    QTest::newRow("Pink then Purple, paired as the game pairs them") << "txtScript" << QStringList{"lPink", "lPurple"} << "[Tan]" << "[16][17]";
    QTest::newRow("Yellow, then Sky") << "txtScript" << QStringList{"lYellow", "lSky"} << "[Yellow][Sky]" << "[16][16][16][4]";
    QTest::newRow("a pet's name in Red") << "txtPetName2" << QStringList{"Rex", "ckPetColor", "lRed"} << "Rex[Red]" << "Rex[16][23]";
    QTest::newRow("Purple before a pet's name") << "txtPetName2" << QStringList{"ckPetColor", "lPurple", "Rex"} << "[Purple]Rex" << "[17]Rex";
    QTest::newRow("Ivory is two hyphens in a name") << "txtPetName2" << QStringList{"ckPetColor", "lIvory"} << "--" << "--";
    // clang-format on
}

// Each code reads as its colour's name, everything else as it stands; the box keeps the codes.
void TestAccessibility::colourCodesReadByName() {
    QFETCH(QString, box);
    QFETCH(QStringList, steps);
    QFETCH(QString, spoken);
    QFETCH(QString, text);

    auto* widget = child<QWidget>(box);
    play(widget, steps);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QAccessibleTextInterface* reader = iface->textInterface();
    QVERIFY(reader);
    QCOMPARE(reader->characterCount(), spoken.size());
    QCOMPARE(reader->text(0, reader->characterCount()), spoken);
    QCOMPARE(iface->text(QAccessible::Value), spoken);
    QCOMPARE(textOf(widget), withCodes(text));
}

void TestAccessibility::readerStepsOverACodeWhole_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("steps");

    // Both give "Hi [Red]there": the name from offset 3 to 8, the code at 3 and 4 of the text.
    // clang-format off
    QTest::newRow("script box") << "txtScript" << QStringList{"Hi ", "lRed", "there"};
    QTest::newRow("New Pet Name box") << "txtPetName2" << QStringList{"Hi ", "ckPetColor", "lRed", "there"};
    // clang-format on
}

// By character and by word, reading or moving the caret, a reader meets the name once, as one
// unit where the code's block stands; the caret never stops inside the code.
void TestAccessibility::readerStepsOverACodeWhole() {
    QFETCH(QString, box);
    QFETCH(QStringList, steps);

    auto* widget = child<QWidget>(box);
    play(widget, steps);
    QAccessibleTextInterface* reader =
        QAccessible::queryAccessibleInterface(widget)->textInterface();
    QCOMPARE(reader->text(0, reader->characterCount()), QStringLiteral("Hi [Red]there"));
    const auto unit = [reader](int offset, QAccessible::TextBoundaryType type, auto read) {
        int start = 0;
        int end = 0;
        const QString found = (reader->*read)(offset, type, &start, &end);
        return QStringLiteral("%1@%2-%3").arg(found).arg(start).arg(end);
    };
    const QString name = QStringLiteral("[Red]@3-8");
    const QRect block = reader->characterRect(3);
    QVERIFY(block.width() > 0 && block.height() > 0);
    for (int offset = 3; offset < 8; ++offset) {
        QCOMPARE(unit(offset, QAccessible::CharBoundary, &QAccessibleTextInterface::textAtOffset),
                 name);
        QCOMPARE(unit(offset, QAccessible::WordBoundary, &QAccessibleTextInterface::textAtOffset),
                 name);
        QCOMPARE(reader->characterRect(offset), block);
    }
    QCOMPARE(unit(2, QAccessible::CharBoundary, &QAccessibleTextInterface::textAfterOffset), name);
    QCOMPARE(unit(8, QAccessible::CharBoundary, &QAccessibleTextInterface::textBeforeOffset), name);
    QCOMPARE(unit(8, QAccessible::WordBoundary, &QAccessibleTextInterface::textAtOffset),
             QStringLiteral("there@8-13"));
    // The name stands where the block is drawn, between the characters around it.
    QVERIFY(reader->characterRect(2).right() < block.left() + 1);
    QVERIFY(reader->characterRect(8).left() >= block.right());
    QCOMPARE(reader->offsetAtPoint(block.center()), 3);
    QCOMPARE(reader->offsetAtPoint(reader->characterRect(8).center()), 8);

    // The caret, put inside the name, stands before it; keys step over the code whole.
    reader->setCursorPosition(5);
    QCOMPARE(reader->cursorPosition(), 3);
    QTest::keyClick(widget, Qt::Key_Right);
    QCOMPARE(reader->cursorPosition(), 8);
    QTest::keyClick(widget, Qt::Key_Left);
    QCOMPARE(reader->cursorPosition(), 3);
    QTest::keyClick(widget, Qt::Key_Right, Qt::ShiftModifier);
    int start = 0;
    int end = 0;
    reader->selection(0, &start, &end);
    QCOMPARE(QStringLiteral("%1-%2").arg(start).arg(end), QStringLiteral("3-8"));
    QCOMPARE(reader->selectionCount(), 1);
    // By word, the name and the word after it are two stops.
    reader->setCursorPosition(3);
    QTest::keyClick(widget, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(reader->cursorPosition(), 8);
    QTest::keyClick(widget, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(reader->cursorPosition(), 13);
    QTest::keyClick(widget, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(reader->cursorPosition(), 8);
    QTest::keyClick(widget, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(reader->cursorPosition(), 3);
    QCOMPARE(textOf(widget), withCodes(QStringLiteral("Hi [16][23]there")));
}

// Lines end after their line end, names and all, and stand where the box draws them.
void TestAccessibility::scriptLinesReadWithTheirNames() {
    auto* box = child<QPlainTextEdit>(QStringLiteral("txtScript"));
    play(box, {QStringLiteral("/say "), QStringLiteral("lRed"), QStringLiteral("hi")});
    window->scriptBox()->appendAtEnd(insertion::commandLine(u"/bow"));
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(box)->textInterface();
    QCOMPARE(reader->text(0, reader->characterCount()), QStringLiteral("/say [Red]hi\n/bow\n"));
    const auto line = [reader](int offset, auto read) {
        int start = 0;
        int end = 0;
        const QString found = (reader->*read)(offset, QAccessible::LineBoundary, &start, &end);
        return QStringLiteral("%1@%2-%3").arg(found).arg(start).arg(end);
    };
    const QString first = QStringLiteral("/say [Red]hi\n@0-13");
    const QString second = QStringLiteral("/bow\n@13-18");
    QCOMPARE(line(7, &QAccessibleTextInterface::textAtOffset), first);
    QCOMPARE(line(12, &QAccessibleTextInterface::textAtOffset), first);
    QCOMPARE(line(17, &QAccessibleTextInterface::textAtOffset), second);
    QCOMPARE(line(7, &QAccessibleTextInterface::textAfterOffset), second);
    QCOMPARE(line(15, &QAccessibleTextInterface::textBeforeOffset), first);
    // After the last line end, the empty line at the end.
    QCOMPARE(line(18, &QAccessibleTextInterface::textAtOffset), QStringLiteral("@18-18"));
    QCOMPARE(line(18, &QAccessibleTextInterface::textBeforeOffset), second);
    const QRect bow = reader->characterRect(13);
    QVERIFY(bow.top() >= reader->characterRect(5).bottom());
    QCOMPARE(reader->offsetAtPoint(bow.center()), 13);
    QCOMPARE(reader->offsetAtPoint(reader->characterRect(7).center()), 5);
}

void TestAccessibility::editsThroughTheReaderKeepTheCodes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("text"); // the box's text after it, written as withCodes() reads it

    // On "Hi [Red]there", the name from offset 3 to 8.
    // clang-format off
    QTest::newRow("insert after the name") << "txtScript" << "insert" << 8 << 8 << "x" << "Hi [16][23]xthere";
    QTest::newRow("insert inside the name: after the code") << "txtScript" << "insert" << 5 << 5 << "x" << "Hi [16][23]xthere";
    QTest::newRow("delete part of the name: the code") << "txtScript" << "delete" << 4 << 6 << "" << "Hi there";
    QTest::newRow("delete the word after the name") << "txtScript" << "delete" << 8 << 13 << "" << "Hi [16][23]";
    QTest::newRow("replace the word before the name") << "txtScript" << "replace" << 0 << 2 << "Yo" << "Yo [16][23]there";
    QTest::newRow("a new value with a word changed") << "txtScript" << "value" << 0 << 0 << "Hi [Red]where" << "Hi [16][23]where";
    QTest::newRow("a name in a new value is text") << "txtScript" << "value" << 0 << 0 << "Hi [Red]there [Blue]" << "Hi [16][23]there [Blue]";
    QTest::newRow("pet name: replace after the name") << "txtPetName2" << "replace" << 8 << 13 << "Rex" << "Hi [16][23]Rex";
    QTest::newRow("pet name: a new value") << "txtPetName2" << "value" << 0 << 0 << "Yo [Red]there" << "Yo [16][23]there";
    // clang-format on
}

// Editing through the screen reader's interface changes only what it names; the codes around
// keep their characters, and a name written as text stays text.
void TestAccessibility::editsThroughTheReaderKeepTheCodes() {
    QFETCH(QString, box);
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, with);
    QFETCH(QString, text);

    auto* widget = child<QWidget>(box);
    QStringList steps{QStringLiteral("Hi "), QStringLiteral("lRed"), QStringLiteral("there")};
    if (box == u"txtPetName2")
        steps.insert(1, QStringLiteral("ckPetColor"));
    play(widget, steps);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QAccessibleEditableTextInterface* editor = iface->editableTextInterface();
    QVERIFY(editor);
    if (edit == u"insert")
        editor->insertText(start, with);
    else if (edit == u"delete")
        editor->deleteText(start, end);
    else if (edit == u"replace")
        editor->replaceText(start, end, with);
    else
        iface->setText(QAccessible::Value, with);
    QCOMPARE(textOf(widget), withCodes(text));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
