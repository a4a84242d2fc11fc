// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/chars.h"

#include <QTest>

// What a swatch adds to the script and to a new pet name: two-character codes, the one-character
// codes of Pink and Purple, and Ivory's "--" in a pet name. Adds the columns swatch, inScript and
// inPetName to the current _data() table.
inline void addColourTextCases() {
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QString>("inScript");
    QTest::addColumn<QString>("inPetName");

    QTest::newRow("Yellow") << "lYellow" << chars({16, 16}) << chars({16, 16});
    QTest::newRow("Tan") << "lTan" << chars({16, 17}) << chars({16, 17});
    QTest::newRow("Pink") << "lPink" << chars({16}) << chars({16});
    QTest::newRow("Purple") << "lPurple" << chars({17}) << chars({17});
    QTest::newRow("Ivory") << "lIvory" << chars({16, 3}) << "--";
    QTest::newRow("Red") << "lRed" << chars({16, 23}) << chars({16, 23});
}
