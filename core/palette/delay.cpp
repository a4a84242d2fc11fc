// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/palette/delay.h"

#include "core/palette/palette.h"

#include "core/game/names.h"

#include <cmath>
#include <limits>

namespace palette {

namespace {

// On the client area below the frame "Targeting".
constexpr Control kControls[] = {
    readsBox(
        names::kDelayBox,
        button(
            names::kDelayButton, "Delay (Sec.)", {120, 5640, 1095, 255}, Action::Delay, "",
            "Waits N milliseconds before the next line: the game reads /delay in milliseconds, so "
            "the seconds in the box are written times 1000.")),
    accessibleAs("Delay in seconds", textBox(names::kDelayBox, {1320, 5640, 615, 285}, "0")),
};

constexpr int kMillisecondsPerSecond = 1000;
constexpr qint32 kLongest = std::numeric_limits<qint32>::max();
constexpr qint32 kShortest = std::numeric_limits<qint32>::min();

std::optional<double> readSeconds(QString text, QLocale locale) {
    // Some locales write their signs with invisible direction marks, which the number reader
    // does not take back; without them a number reads as it shows, such as the bounds of the
    // refusal text.
    for (const char16_t mark : {u'\u200e', u'\u200f', u'\u061c'})
        text.remove(QChar(mark));
    // Group separators are refused, so that "1.5" under a locale whose decimal separator is a
    // comma is read as one and a half (below), not as fifteen.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = locale.toDouble(text, &ok);
    if (!ok) {
        QLocale c = QLocale::c();
        c.setNumberOptions(c.numberOptions() | QLocale::RejectGroupSeparator);
        value = c.toDouble(text, &ok);
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

const Group kDelay = {nullptr, kControls};

std::optional<qint32> delayMilliseconds(const QString& seconds, const QLocale& locale) {
    const std::optional<double> value = readSeconds(seconds.trimmed(), locale);
    if (!value)
        return std::nullopt;
    // nearbyint rounds in the default mode: to nearest, halves to even.
    const double milliseconds = std::nearbyint(*value * kMillisecondsPerSecond);
    if (milliseconds < kShortest || milliseconds > kLongest)
        return std::nullopt;
    return static_cast<qint32>(milliseconds);
}

QString delayCommand(qint32 milliseconds) {
    return QStringLiteral("/delay ") + QString::number(milliseconds);
}

QString delayRefusalText(const QLocale& locale) {
    // The bounds in seconds, to the millisecond, without group separators: the box refuses
    // them, and a bound typed as it shows is taken.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    const auto seconds = [&plain](qint32 milliseconds) {
        return plain.toString(double(milliseconds) / kMillisecondsPerSecond, 'f', 3);
    };
    return QStringLiteral("The delay must be a number of seconds from %1 to %2, such as %3.")
        .arg(seconds(kShortest), seconds(kLongest), locale.toString(1.5));
}

QString delayRefusalTitle() {
    return QStringLiteral("Delay (Sec.)");
}

} // namespace palette
