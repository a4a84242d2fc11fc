// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game/colourcodes.h"

#include <QAnyStringView>
#include <QtGlobal>

// The colour of the swatch with this control name. A name that is not there is a fault in the
// test: it stops the run, naming the swatch.
inline const colourcodes::Colour& colourNamed(QAnyStringView swatch) {
    for (const colourcodes::Colour& c : colourcodes::colours()) {
        if (QAnyStringView::compare(swatch, QLatin1StringView(c.swatch)) == 0)
            return c;
    }
    qFatal("no swatch named %s", qPrintable(swatch.toString()));
}
