#include "palette/delay.h"

#include "palette/palette.h"

#include "common/names.h"

#include <cmath>
#include <limits>

namespace palette {

namespace {

// On the client area below the frame "Targeting".
constexpr Control kControls[] = {
    button(names::kDelayButton, "Delay (Sec.)", {120, 5640, 1095, 255}, Action::Delay, "",
           names::kDelayBox),
    spokenAs("Delay in seconds", textBox(names::kDelayBox, {1320, 5640, 615, 285}, "0")),
};

constexpr int kTicksPerSecond = 60;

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
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

const Group kDelay = {nullptr, kControls};

std::optional<qint16> delayTicks(const QString& seconds, const QLocale& locale) {
    const std::optional<double> value = readSeconds(seconds.trimmed(), locale);
    if (!value)
        return std::nullopt;
    // nearbyint rounds in the default mode: to nearest, halves to even.
    const double ticks = std::nearbyint(*value * kTicksPerSecond);
    if (ticks < std::numeric_limits<qint16>::min() || ticks > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(ticks);
}

QString delayCommand(qint16 ticks) {
    return QStringLiteral("/delay ") + QString::number(ticks);
}

QString delayRefusalText(const QLocale& locale) {
    const int most = std::numeric_limits<qint16>::max() / kTicksPerSecond;
    return QStringLiteral("The delay must be a number of seconds from %1 to %2, such as %3.")
        .arg(locale.toString(-most), locale.toString(most), locale.toString(1.5));
}

QString delayRefusalTitle() {
    return QStringLiteral("Delay (Sec.)");
}

} // namespace palette
