#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace palette {

// The delay the game waits, in sixtieths of a second, for a number of seconds typed by the
// player: read with the locale's decimal separator (or a point), spaces around it and
// direction marks ignored, times 60, rounded to the nearest whole number with halves to the
// even one. Nothing when the text is not a number or the result does not fit a 16-bit signed
// integer.
std::optional<qint16> delayTicks(const QString& seconds, const QLocale& locale);

// "/delay " and the ticks, without the line end.
QString delayCommand(qint16 ticks);

// What the player is told when the typed delay cannot be written.
QString delayRefusalText(const QLocale& locale);
QString delayRefusalTitle();

} // namespace palette
