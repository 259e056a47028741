#include "NotificationItem.h"

#include <cmath>
#include <limits>

namespace {

// The widest span of milliseconds we turn into a date: well inside what
// QDateTime can add to 1970 without overflowing.
constexpr double kMaxMs = 9.0e18;

} // namespace

NotificationItem NotificationItem::decode(JsonDecoder& decoder) {
    NotificationItem item;
    item.createdOn = decoder.optionalNumber(QStringLiteral("created_on")).value_or(0.0);
    item.createdDate = dateFromSeconds(item.createdOn);
    item.expiry = decoder.optionalString(QStringLiteral("expiry"));
    item.isRead = decoder.boolean(QStringLiteral("is_read"));
    item.title = decoder.record<NotificationStringTranslation>(QStringLiteral("title"));
    item.description = decoder.record<NotificationStringTranslation>(QStringLiteral("description"));
    item.category = decoder.string(QStringLiteral("category"));
    item.ctaPrimary = decoder.record<NotificationItemCTA>(QStringLiteral("cta_primary"));
    item.ctaSecondary = decoder.record<NotificationItemCTA>(QStringLiteral("cta_secondary"));
    item.ctaTertiary = decoder.record<NotificationItemCTA>(QStringLiteral("cta_tertiary"));
    // Anything but exactly "temporary" is a notification the user cannot close.
    item.type = decoder.string(QStringLiteral("type")) == QLatin1String("temporary") ? NotificationType::temporary
                                                                                    : NotificationType::persistent;
    item.campaignId = decoder.optionalString(QStringLiteral("campaign_id"));
    item.messageId = decoder.optionalString(QStringLiteral("message_id"));
    return item;
}

QDateTime NotificationItem::dateFromSeconds(double seconds) {
    double ms = seconds * 1000.0;
    if (std::isnan(ms))
        ms = 0;
    if (ms > kMaxMs)
        ms = kMaxMs;
    if (ms < -kMaxMs)
        ms = -kMaxMs;
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

std::optional<QDateTime> NotificationItem::expiryDate() const {
    if (!expiry || expiry->trimmed().isEmpty())
        return std::nullopt;
    const QString text = expiry->trimmed();
    // A bare date (which QDateTime would also read, as midnight) lasts
    // through that day.
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (text.size() == 10 && day.isValid())
        return QDateTime(day.addDays(1), QTime(0, 0), Qt::UTC);
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (at.isValid()) {
        // A time without an offset is read as UTC.
        if (at.timeSpec() == Qt::LocalTime)
            at.setTimeSpec(Qt::UTC);
        return at;
    }
    return std::nullopt;
}

bool NotificationItem::isExpired(const QDateTime& now) const {
    const auto until = expiryDate();
    return until && *until <= now;
}
