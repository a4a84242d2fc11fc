// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace palette {

// The delay the game waits, in milliseconds, for a number of seconds typed by the player: read
// with the locale's decimal separator (or a point), spaces around it and direction marks ignored,
// times 1000, rounded to the nearest whole number with halves to the even one. Nothing when the
// text is not a number or the result does not fit a 32-bit signed integer.
std::optional<qint32> delayMilliseconds(const QString& seconds, const QLocale& locale);

// "/delay " and the milliseconds, without the line end.
QString delayCommand(qint32 milliseconds);

// What the player is told when the typed delay cannot be written.
QString delayRefusalText(const QLocale& locale);
QString delayRefusalTitle();

} // namespace palette
