#include "ConnectionIdGenerator.h"

#include <AppPreferences.h>

#include <QRegularExpression>

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since 1970.
constexpr qint64 ReferenceDateMs = 978307200000LL;

} // namespace

ConnectionIdGenerator::ConnectionIdGenerator(UserDefaults& defaults, Clock& clock)
    : defaults_(defaults), clock_(clock) {}

QString ConnectionIdGenerator::storeNew() const {
    const QString key = QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey);
    qint64 micros = (clock_.now().toMSecsSinceEpoch() - ReferenceDateMs) * 1000;
    if (const auto stored = defaults_.string(key)) {
        if (const auto previous = parse(*stored); previous && micros <= *previous)
            micros = *previous + 1;
    }
    const QString id = format(micros);
    defaults_.setString(key, id);
    return id;
}

QString ConnectionIdGenerator::format(qint64 microseconds) {
    const bool negative = microseconds < 0;
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(microseconds) : static_cast<quint64>(microseconds);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 1000000)
        .arg(magnitude % 1000000, 6, 10, QLatin1Char('0'));
}

std::optional<qint64> ConnectionIdGenerator::parse(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^(-?)(\\d{1,12})\\.(\\d{6})$"));
    const QRegularExpressionMatch match = pattern.match(id);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 micros = match.captured(2).toLongLong() * 1000000 + match.captured(3).toLongLong();
    return match.captured(1).isEmpty() ? micros : -micros;
}
