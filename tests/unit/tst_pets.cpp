// SPDX-License-Identifier: GPL-3.0-or-later
// The pure logic of the pet tools: the rename lines, the pet lists behind the rename scripts, and
// the colour table with what each swatch inserts.
#include "core/game/colourcodes.h"
#include "core/palette/renamescripts.h"
#include "support/chars.h"
#include "support/colourcases.h"
#include "support/renamecases.h"
#include "support/swatches.h"

#include <QSet>
#include <QTest>

namespace {

// The far edges may touch the frame: in a frame 9735 wide, a left of 9480 and a width of 255 still
// fit. The frame's size must be in the same unit as the rectangle.
bool inside(const TwipsRect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= width && r.top + r.height <= height;
}

} // namespace

// Checks the text made for renaming pets and for colours by rows of input and expected output, and
// the tables behind them by walking every entry. The walks gather names, codes and places in sets
// and compare the sizes at the end, so that a duplicate shows up as a set that is too small. Some
// rows come from support functions, which add the columns that the test slots fetch by name.
class TestPets : public QObject {
    Q_OBJECT
private slots:
    void renameCommand_data();
    void renameCommand();
    void renameScriptLine_data();
    void renameScriptLine();
    void petLists();
    void renameButtonsFitTheirFrame();

    void colourTable();
    void insertedText_data();
    void insertedText();
    void swatchPlaces();
};

void TestPets::renameCommand_data() {
    // This call must come first: it brings the columns petName, newName and line, which the two
    // rows below fill.
    addRenameCases();
    // clang-format off
    QTest::newRow("a lone space is a new name") << "" << " " << "/pet rename  ";
    QTest::newRow("a pet name with spaces is quoted, the new name is not") << "Big Rex" << " Sir Rex " << "/pet \"Big Rex\" rename  Sir Rex ";
    // clang-format on
}

void TestPets::renameCommand() {
    QFETCH(QString, petName);
    QFETCH(QString, newName);
    QFETCH(QString, line);
    QCOMPARE(pets::renameCommand(petName, newName), line);
}

void TestPets::renameScriptLine_data() {
    QTest::addColumn<QString>("pet");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("new name") << "Engineer Automation" << "Rex" << "/pet \"Engineer Automation\" rename Rex";
    // An empty new name becomes the text <name>, while a single space in the next row counts as a
    // name and is kept. The pet is quoted here even without a blank in its name.
    QTest::newRow("empty new name: a blank to fill") << "Lemur" << "" << "/pet \"Lemur\" rename <name>";
    QTest::newRow("a lone space is a new name") << "Lemur" << " " << "/pet \"Lemur\" rename  ";
    QTest::newRow("colour code kept in place") << "Lemur" << chars({16, 23}) + "Rex" << "/pet \"Lemur\" rename " + chars({16, 23}) + "Rex";
    // clang-format on
}

void TestPets::renameScriptLine() {
    QFETCH(QString, pet);
    QFETCH(QString, newName);
    QFETCH(QString, line);
    QCOMPARE(pets::renameScriptLine(pet, newName), line);
}

void TestPets::petLists() {
    // The expected sizes add up to 10 + 9 + 6 + 9 + 10 = 44, the total checked below.
    const QHash<QString, int> sizes = {{"cmdRenAttack", 10},
                                       {"cmdRenCratPet", 9},
                                       {"cmdRenEngiPet", 6},
                                       {"cmdRenHeal", 9},
                                       {"cmdRenMez", 10}};
    QSet<QString> buttons;
    QSet<QString> names;
    int total = 0;
    for (const pets::RenameScript& script : pets::renameScripts()) {
        const QString button = QString::fromLatin1(script.button);
        buttons << button;
        // A button missing from the table of sizes gives -1, which no list's size can equal, so a
        // new button fails here until it is added.
        QCOMPARE(int(script.pets.size()), sizes.value(button, -1));
        total += int(script.pets.size());
        for (const char* pet : script.pets) {
            const QString name = QString::fromLatin1(pet);
            // A quote would end the name early in the line; a space at either end would not match
            // the game's name.
            QVERIFY2(!name.isEmpty() && name == name.trimmed() && !name.contains(u'"'), pet);
            names << name;
        }
    }
    // The set drops repeats, so together with the total this finds a script that is missing or
    // listed twice.
    QCOMPARE(buttons.size(), 5);
    QCOMPARE(total, 44);
    QCOMPARE(names.size(), 44); // no pet twice

    // The spellings the game insists on: case and hyphen as in the game.
    for (const char* spelled :
         {"Curatem The Grand", "Balbuto the Gibberer", "Ignatus Mind-Clouder"})
        QVERIFY2(names.contains(QLatin1StringView(spelled)), spelled);
}

void TestPets::renameButtonsFitTheirFrame() {
    // Every button must lie within a frame 2415 wide and 3255 high.
    for (const pets::RenameScript& script : pets::renameScripts())
        QVERIFY2(inside(script.rect, 2415, 3255), script.button);
}

void TestPets::colourTable() {
    const auto table = colourcodes::colours();
    QCOMPARE(int(table.size()), 24);

    QSet<QString> names;
    QSet<QString> codes;
    QSet<int> places;
    int oneCharacter = 0;
    for (const colourcodes::Colour& c : table) {
        // Swatches and labels share one set, so 24 colours must give 48 different names.
        names << QString::fromLatin1(c.swatch) << QString::fromLatin1(c.label);
        // Row and column become one number, such as 203 for row 2, column 3. Columns end at 12, so
        // two places cannot share a number.
        places << c.row * 100 + c.column;
        QVERIFY(c.row == 1 || c.row == 2);
        QVERIFY(c.column >= 1 && c.column <= 12);
        QVERIFY2(c.rgb <= 0xFFFFFF, c.swatch);

        const QString code = c.code.text();
        codes << code;
        QVERIFY2(code.size() == 1 || code.size() == 2, c.swatch);
        // The characters of a code must be control characters from 1 to 31, with zero excluded.
        for (QChar ch : code)
            QVERIFY2(ch.unicode() >= 1 && ch.unicode() <= 31, c.swatch);
        // A code is either one character or a pair that starts with character 16. The count at the
        // end asks for exactly two short ones, which leaves 22 pairs.
        if (code.size() == 1)
            ++oneCharacter;
        else
            QVERIFY2(code[0] == QChar(16), c.swatch);

        const QString caption = QString::fromLatin1(c.caption);
        // The caption needs a blank in front and at least three characters of name, as in " Red".
        QVERIFY2(caption.startsWith(u' ') && caption.trimmed().size() >= 3, c.caption);
    }
    QCOMPARE(names.size(), 48);  // every control name once
    QCOMPARE(places.size(), 24); // one swatch per place
    QCOMPARE(codes.size(), 24);  // no two colours alike
    QCOMPARE(oneCharacter, 2);

    QCOMPARE(QString::fromLatin1(colourNamed("lRed").caption), QStringLiteral(" Red"));
    QCOMPARE(QString::fromLatin1(colourNamed("lLeaf").caption), QStringLiteral("  Leaf"));
    QCOMPARE(QString::fromLatin1(colourNamed("lTeal").caption), QStringLiteral("  Teal"));
    QCOMPARE(colourNamed("lRed").rgb, 0xFF0000u);
    QCOMPARE(colourNamed("lBlack").rgb, 0x000000u);
}

void TestPets::insertedText_data() {
    // All rows and columns come from here; they must include swatch, inScript and inPetName, which
    // insertedText fetches.
    addColourTextCases();
}

void TestPets::insertedText() {
    QFETCH(QString, swatch);
    QFETCH(QString, inScript);
    QFETCH(QString, inPetName);
    const colourcodes::Colour& c = colourNamed(swatch);
    // The same colour is asked for twice, as the text to insert depends on where it goes.
    QCOMPARE(colourcodes::insertedText(c, colourcodes::ColourTarget::Script), inScript);
    QCOMPARE(colourcodes::insertedText(c, colourcodes::ColourTarget::PetName), inPetName);
}

void TestPets::swatchPlaces() {
    const TwipsRect red = colourcodes::swatchRect(colourNamed("lRed"));
    QCOMPARE(red.left, 120);
    QCOMPARE(red.top, 240);
    QCOMPARE(red.width, 255);
    QCOMPARE(red.height, 255);
    // With the red swatch above this pins down both rows: their tops are 240 and 480.
    const TwipsRect grey = colourcodes::swatchRect(colourNamed("lGrey"));
    QCOMPARE(grey.left, 8040);
    QCOMPARE(grey.top, 480);

    for (const colourcodes::Colour& c : colourcodes::colours()) {
        const TwipsRect swatch = colourcodes::swatchRect(c);
        const TwipsRect label = colourcodes::labelRect(c);
        // A label starts 240 to the right of its swatch's left edge and ends 735 from it. For
        // lGrey that is 8040 + 735 = 8775, within the 9735 of the frame.
        QCOMPARE(label.left, swatch.left + 240);
        QCOMPARE(label.top, swatch.top);
        QCOMPARE(label.width, 495);
        QVERIFY2(inside(swatch, 9735, 855) && inside(label, 9735, 855), c.swatch);
    }
}

QTEST_GUILESS_MAIN(TestPets)
#include "tst_pets.moc"
