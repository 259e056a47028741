#include "RelativeAgeText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace RelativeAgeText {

QString between(const QDateTime& date, const QDateTime& now) {
    // In floating point: the two instants may be further apart than 64 bits
    // of milliseconds hold.
    const double seconds =
        (double(now.toMSecsSinceEpoch()) - double(date.toMSecsSinceEpoch())) / 1000.0;
    constexpr double kLimit = 9.2e18; // just inside the range of qint64
    if (std::isnan(seconds))
        return ofSeconds(0);
    return ofSeconds(qint64(std::trunc(std::clamp(seconds, -kLimit, kLimit))));
}

QString ofSeconds(qint64 seconds) {
    const bool future = seconds < 0;
    // The magnitude, without negating the most negative value.
    const quint64 s = future ? quint64(-(seconds + 1)) + 1 : quint64(seconds);
    struct Unit {
        quint64 below;
        quint64 size;
        const char* one;
        const char* many;
    };
    static constexpr Unit kUnits[] = {
        {60, 1, "second", "seconds"},
        {3600, 60, "minute", "minutes"},
        {86400, 3600, "hour", "hours"},
        {604800, 86400, "day", "days"},
        {std::numeric_limits<quint64>::max(), 604800, "week", "weeks"},
    };
    for (const Unit& unit : kUnits) {
        if (s >= unit.below)
            continue;
        const quint64 n = s / unit.size;
        const QString amount =
            QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? unit.one : unit.many);
        return future ? QStringLiteral("in ") + amount : amount + QStringLiteral(" ago");
    }
    return {};
}

} // namespace RelativeAgeText
