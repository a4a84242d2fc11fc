// What screen readers are told: every control that takes the focus or can be pressed has a name
// and the role of its kind, names are never shared within a frame, the table of names that the
// desktop's accessibility bus is checked against too, and the colour swatches as buttons.
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "pets/swatch.h"
#include "settings/settingswindow.h"
#include "support/mainwindowfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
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

private:
    // The three windows a player meets, by their titles as the table names them.
    QWidget* windowTitled(const QString& title) const;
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
