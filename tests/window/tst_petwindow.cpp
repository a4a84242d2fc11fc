// SPDX-License-Identifier: GPL-3.0-or-later
// The pet tools in the main window as the player uses them: "Rename", the rename script buttons,
// the New Pet Name box, the colour swatches and "Port To Pet Name".
#include "app/appearance.h"
#include "core/game/colourcodes.h"
#include "core/palette/renamescripts.h"
#include "editor/mainwindow.h"
#include "editor/scriptbox.h"
#include "pets/swatch.h"
#include "support/chars.h"
#include "support/colourcases.h"
#include "support/mainwindowfixture.h"
#include "support/renamecases.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

// The script's lines, each without its line end; a script that ends in a line end gives no empty
// last line.
QStringList linesOf(const QString& script) {
    // split() returns at least one item, even for an empty script, so last() is valid.
    // "a\r\nb\r\n" gives a, b and an empty item that is dropped; an empty script ends up as no
    // lines.
    QStringList lines = script.split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestPetWindow : public QObject, public MainWindowFixture {
    Q_OBJECT
private slots:
    // The program's own look, which the layout is drawn for.
    void initTestCase() { applyAppearance(*qApp); }
    void init();
    void cleanup();

    void controlsStandInTheirFrames();
    void captionsFitInTheDesktopsFont();
    void swatchesShowTheirColours();

    void renameReadsBothBoxes_data();
    void renameReadsBothBoxes();
    void renameScriptButtons_data();
    void renameScriptButtons();
    void engiBlockEndToEnd();
    void emptyNewNameLeavesABlankOnEveryLine();

    void scriptModeAfterACommandLine();
    void scriptModeAfterAnInlineToken();
    void petNameModeAddsAfterTheTypedName();
    void swatchText_data();
    void swatchText();
    void codesReachTheBufferUnchanged();
    void colourCodeCarriedIntoEveryRenameLine();
    void tickAndNameLabelsChangeNothing();

private:
    // The click toggles the frame, so call this once while it is hidden. Swatches, their labels
    // and ckPetColor can only be looked up afterwards. A failed QVERIFY here leaves this helper,
    // not the calling test.
    void showColours() {
        click("chColor");
        QVERIFY(child<QGroupBox>("fColor")->isVisible());
    }
    QString newName() { return child<QLineEdit>("txtPetName2")->text(); }
};

void TestPetWindow::init() {
    startWindow();
}

void TestPetWindow::cleanup() {
    stopWindow();
}

void TestPetWindow::controlsStandInTheirFrames() {
    auto* petCom = child<QGroupBox>("frmPetCom");
    const QRect petArea = petCom->rect();
    for (const char* name : {"CmdRename", "Label4", "cmdRenAttack", "cmdRenEngiPet",
                             "cmdRenCratPet", "cmdRenMez", "Label5", "cmdRenHeal", "txtPetName2"}) {
        QWidget* w = child<QWidget>(name);
        QCOMPARE(w->parentWidget(), petCom);
        QVERIFY2(petArea.contains(w->geometry()), name);
    }
    QCOMPARE(child<QPushButton>("CmdRename")->geometry(), QRect(80, 16, 73, 17));
    QCOMPARE(child<QLineEdit>("txtPetName2")->geometry(), QRect(56, 192, 89, 19));
    QCOMPARE(window->newPetNameBox(), child<QLineEdit>("txtPetName2"));
    QVERIFY(newName().isEmpty());

    // "Colors" is filled the first time it shows.
    auto* colours = child<QGroupBox>("fColor");
    QVERIFY(colours->findChildren<QWidget*>().isEmpty());
    showColours();
    auto* ck = child<QCheckBox>("ckPetColor");
    QCOMPARE(ck->parentWidget(), colours);
    QCOMPARE(ck->text(), QStringLiteral("Port To Pet Name"));
    QCOMPARE(ck->geometry(), QRect(584, 8, 57, 41));
    QVERIFY(!ck->isChecked());
    for (const colourcodes::Colour& c : colourcodes::colours()) {
        auto* swatch = child<Swatch>(c.swatch);
        auto* label = child<QLabel>(c.label);
        QCOMPARE(swatch->parentWidget(), colours);
        QCOMPARE(label->parentWidget(), colours);
        QVERIFY2(swatch->text().isEmpty(), c.swatch);
        QVERIFY2(colours->rect().contains(label->geometry()), c.label);
    }
    QCOMPARE(child<Swatch>("lGrey")->geometry(), QRect(536, 32, 17, 17));
    QCOMPARE(child<QLabel>("Label16")->text(), QStringLiteral("  Leaf"));
}

void TestPetWindow::captionsFitInTheDesktopsFont() {
    showColours();
    QList<QLabel*> labels = {child<QLabel>("Label4"), child<QLabel>("Label5")};
    for (const colourcodes::Colour& c : colourcodes::colours())
        labels << child<QLabel>(c.label);
    for (QLabel* label : std::as_const(labels)) {
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(needed <= label->width(), qPrintable(label->objectName()));
        QVERIFY2(label->fontMetrics().height() <= label->height(), qPrintable(label->objectName()));
    }

    // The "Port To Pet Name" caption, wrapped beside the box, fits the check box's height.
    auto* ck = child<QCheckBox>("ckPetColor");
    QStyleOptionButton option;
    option.initFrom(ck);
    const QRect beside = ck->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, ck);
    const QRect wrapped = ck->fontMetrics().boundingRect(QRect(0, 0, beside.width(), 1000),
                                                         Qt::TextWordWrap, ck->text());
    QVERIFY(wrapped.width() <= beside.width());
    QVERIFY(wrapped.height() <= ck->height());

    // The swatches' captions are in the desktop's font, narrowed a little only where the room
    // beside a swatch is too small for them.
    for (const colourcodes::Colour& c : colourcodes::colours()) {
        const QFont font = child<QLabel>(c.label)->font();
        QCOMPARE(QFontInfo(font).family(), QFontInfo(window->font()).family());
        QVERIFY2(
            font.pointSizeF() >= 0.85 * window->font().pointSizeF(),
            qPrintable(QStringLiteral("%1 at %2 points").arg(c.caption).arg(font.pointSizeF())));
    }
}

void TestPetWindow::swatchesShowTheirColours() {
    showColours();
    // The frame as drawn on screen, so that a swatch that does not fill itself shows the frame.
    const QImage frame = child<QGroupBox>("fColor")->grab().toImage();
    const auto shownAt = [&](const char* swatch) {
        return frame.pixelColor(child<Swatch>(swatch)->geometry().center());
    };
    for (const colourcodes::Colour& c : colourcodes::colours())
        QCOMPARE(shownAt(c.swatch).rgb() & 0xFFFFFF, c.rgb);
    QCOMPARE(shownAt("lRed"), QColor(Qt::red));
    QCOMPARE(shownAt("lBlack"), QColor(Qt::black));
}

void TestPetWindow::renameReadsBothBoxes_data() {
    addRenameCases();
}

void TestPetWindow::renameReadsBothBoxes() {
    QFETCH(QString, petName);
    // This variable hides the member function of the same name, which is why the last check calls
    // this->newName().
    QFETCH(QString, newName);
    QFETCH(QString, line);

    type("txtPetName", petName);
    type("txtPetName2", newName);
    click("CmdRename");
    // The rows give the line without its line end, so it is added here.
    QCOMPARE(window->script(), line + "\r\n");
    click("CmdRename");
    QCOMPARE(window->script(), line + "\r\n" + line + "\r\n");
    // Rename reads the boxes and leaves them as typed.
    QCOMPARE(child<QLineEdit>("txtPetName")->text(), petName);
    QCOMPARE(this->newName(), newName);
}

void TestPetWindow::renameScriptButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("pets");
    // The rows come from the program's own table and follow its changes; engiBlockEndToEnd() pins
    // the actual wording of one script.
    for (const pets::RenameScript& script : pets::renameScripts()) {
        QStringList names;
        for (const char* pet : script.pets)
            names << QString::fromLatin1(pet);
        QTest::newRow(script.caption) << QString::fromLatin1(script.button) << names;
    }
}

// Each button writes its own list, one line per pet in list order; the Pet Name box plays no part.
void TestPetWindow::renameScriptButtons() {
    QFETCH(QString, button);
    QFETCH(QStringList, pets);

    // The text is there to be recognised: if a script button read the Pet Name box, "Ignored"
    // would turn up in the script.
    type("txtPetName", QStringLiteral("Ignored"));
    type("txtPetName2", QStringLiteral("Rex"));
    click(button.toLatin1().constData());

    const QStringList lines = linesOf(window->script());
    // Must come before the loop: a mismatch ends the test here, so pets[i] is not read past its
    // end.
    QCOMPARE(lines.size(), pets.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i], "/pet \"" + pets[i] + "\" rename Rex");
    // linesOf() drops the closing line end, so its presence is checked on the script itself.
    QVERIFY(window->script().endsWith(QStringLiteral("\r\n")));
    QVERIFY(!window->script().contains(QStringLiteral("Ignored")));
}

void TestPetWindow::engiBlockEndToEnd() {
    type("txtPetName2", QStringLiteral("Rex"));
    click("cmdRenEngiPet");
    QStringList lines = linesOf(window->script());
    // Count, first line and last line are written out here, independent of the table that
    // renameScriptButtons_data() reads.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.first(), QStringLiteral("/pet \"Engineer Automation\" rename Rex"));
    QCOMPARE(lines.last(), QStringLiteral("/pet \"Engineer Slayerdroid\" rename Rex"));

    // A second press appends the block again; nothing is replaced.
    click("cmdRenEngiPet");
    lines = linesOf(window->script());
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.mid(6), lines.mid(0, 6));
}

void TestPetWindow::emptyNewNameLeavesABlankOnEveryLine() {
    click("cmdRenEngiPet");
    const QString script = window->script();
    QCOMPARE(script.count(QStringLiteral("\r\n")), 6);
    QCOMPARE(script.count(QStringLiteral(" rename <name>\r\n")), 6);
    QVERIFY(script.startsWith(QStringLiteral("/pet \"Engineer Automation\" rename <name>\r\n")));
}

// After a command line the code starts the next line; a command after it takes a line of its own,
// since a line that starts with a code is said aloud.
void TestPetWindow::scriptModeAfterACommandLine() {
    showColours();
    const QString yellow = chars({16, 16});
    click("CmdRename");
    click("lYellow");
    QCOMPARE(window->script(), "/pet rename <name>\r\n" + yellow);
    click("cmdRenEngiPet");
    QVERIFY(window->script().startsWith("/pet rename <name>\r\n" + yellow +
                                        "\r\n/pet \"Engineer Automation\" rename <name>\r\n"));
    QVERIFY(newName().isEmpty());
}

// After an inline token the code continues that token's line; two codes follow one another.
void TestPetWindow::scriptModeAfterAnInlineToken() {
    showColours();
    auto* command1 = child<QPushButton>("Command1");
    command1->setFocus();
    // Space clicks a push button that has the focus, so the button's position in the window does
    // not matter.
    QTest::keyClick(command1, Qt::Key_Space);
    click("lRed");
    click("lPink");
    // The token's blank is followed directly by the two characters of red and the single one of
    // pink, with no separator between the codes.
    QCOMPARE(window->script(), "%f " + chars({16, 23}) + chars({16}));
    QVERIFY(newName().isEmpty());
}

void TestPetWindow::petNameModeAddsAfterTheTypedName() {
    showColours();
    window->appendToScript(QStringLiteral("/afk \r\n"));
    type("txtPetName2", QStringLiteral("Rex"));
    // The tick is read when a swatch is clicked, so it has to be set before the two colours below.
    click("ckPetColor");
    QVERIFY(child<QCheckBox>("ckPetColor")->isChecked());

    click("lRed");
    click("lYellow");
    QCOMPARE(newName(), "Rex" + chars({16, 23}) + chars({16, 16}));
    // The tick switches the target: a code goes to the name or to the script, not to both.
    QCOMPARE(window->script(), QStringLiteral("/afk \r\n"));

    // Typing more goes on after the codes; unticking sends the next code to the script again.
    QTest::keyClicks(child<QLineEdit>("txtPetName2"), QStringLiteral("y"));
    QCOMPARE(newName(), "Rex" + chars({16, 23}) + chars({16, 16}) + "y");
    click("ckPetColor");
    click("lRed");
    // The script ends in a line end, so the code begins the next line without an extra break.
    QCOMPARE(window->script(), "/afk \r\n" + chars({16, 23}));
    QCOMPARE(newName(), "Rex" + chars({16, 23}) + chars({16, 16}) + "y");
}

void TestPetWindow::swatchText_data() {
    addColourTextCases();
}

void TestPetWindow::swatchText() {
    QFETCH(QString, swatch);
    // The script and the name box have separate expectations, since a code's text can differ
    // between the two.
    QFETCH(QString, inScript);
    QFETCH(QString, inPetName);
    showColours();

    click(swatch.toLatin1().constData());
    QCOMPARE(window->script(), inScript);
    QVERIFY(newName().isEmpty());

    click("ckPetColor");
    click(swatch.toLatin1().constData());
    QCOMPARE(newName(), inPetName);
    // The second click must reach the name box only, so the script still holds the code exactly
    // once.
    QCOMPARE(window->script(), inScript);
}

void TestPetWindow::codesReachTheBufferUnchanged() {
    showColours();
    QString expected;
    for (const colourcodes::Colour& c : colourcodes::colours()) {
        click(c.swatch);
        expected += c.code.text();
    }
    const QString script = window->script();
    QCOMPARE(script, expected);
    QCOMPARE(script.size(), 22 * 2 + 2);
    for (QChar ch : script)
        QVERIFY(ch.unicode() >= 1 && ch.unicode() <= 31 && ch != u'\r' && ch != u'\n');

    // Through the New Pet Name box into a rename line, too.
    click("ckPetColor");
    for (const colourcodes::Colour& c : colourcodes::colours())
        click(c.swatch);
    QCOMPARE(newName().size(), 22 * 2 + 2);
    QVERIFY(newName().contains(QStringLiteral("--")));
    click("CmdRename");
    QCOMPARE(window->script(), script + "\r\n/pet rename " + newName() + "\r\n");
}

void TestPetWindow::colourCodeCarriedIntoEveryRenameLine() {
    showColours();
    click("ckPetColor");
    click("lRed");
    // The code is already in the box, so the typed letters land behind it and the name starts with
    // its colour.
    QTest::keyClicks(child<QLineEdit>("txtPetName2"), QStringLiteral("Rex"));
    const QString coloured = chars({16, 23}) + "Rex";
    QCOMPARE(newName(), coloured);

    click("cmdRenMez");
    type("txtPetName", QStringLiteral("Lemur"));
    click("CmdRename");
    const QStringList lines = linesOf(window->script());
    // The script button adds ten lines and the single rename one more. The Pet Name filled in
    // between affects only that last line.
    QCOMPARE(lines.size(), 11);
    for (const QString& line : lines)
        QVERIFY2(line.endsWith(" rename " + coloured), qPrintable(line));
    QCOMPARE(lines.last(), "/pet Lemur rename " + coloured);
}

void TestPetWindow::tickAndNameLabelsChangeNothing() {
    showColours();
    type("txtPetName2", QStringLiteral("Rex"));
    click("ckPetColor");
    // The second click takes the tick away again; neither click may write anything by itself.
    click("ckPetColor");
    // Clicks the colour names and not the swatches; only a swatch gives out a code.
    QTest::mouseClick(child<QLabel>("Label8"), Qt::LeftButton);
    QTest::mouseClick(child<QLabel>("Label21"), Qt::LeftButton);
    QVERIFY(window->script().isEmpty());
    QCOMPARE(newName(), QStringLiteral("Rex"));

    // Hiding the colour frame leaves the tick as it was.
    click("ckPetColor");
    // showColours() left the frame open, so the first click hides it and the next shows it again.
    // Rebuilding its contents at that point would lose the tick.
    click("chColor");
    click("chColor");
    QVERIFY(child<QCheckBox>("ckPetColor")->isChecked());
}

// Each test file builds its own program this way, with its own main() and application object.
QTEST_MAIN(TestPetWindow)
#include "tst_petwindow.moc"
