// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

// The Rename cases: both pet name boxes empty or filled, and a lone space counting as a name.
// Adds the columns petName, newName and line to the current _data() table.
inline void addRenameCases() {
    QTest::addColumn<QString>("petName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("both empty") << "" << "" << "/pet rename <name>";
    QTest::newRow("pet name only") << "Lemur" << "" << "/pet Lemur rename <name>";
    QTest::newRow("new name only") << "" << "Rex" << "/pet rename Rex";
    QTest::newRow("both") << "Lemur" << "Rex" << "/pet Lemur rename Rex";
    QTest::newRow("a lone space is a pet name") << " " << "" << "/pet \" \" rename <name>";
    // clang-format on
}
