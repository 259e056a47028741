#pragma once

#include "NotificationItemCTA.h"
#include "NotificationType.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One per-account in-app notification as the service stores it. Decoded
// from the JSON form of a document's fields; `id` is the document's id,
// set by the feed.
struct NotificationItem {
    double createdOn = 0;                    // seconds since 1970, the list's sort key
    std::optional<QDateTime> createdDate;    // createdOn as an instant (UTC)
    std::optional<QString> id;
    std::optional<QString> expiry;           // ISO 8601 date or date and time
    bool isRead = false;
    NotificationStringTranslation title;
    NotificationStringTranslation description;
    QString category;
    std::optional<NotificationItemCTA> ctaPrimary;
    std::optional<NotificationItemCTA> ctaSecondary;
    std::optional<NotificationItemCTA> ctaTertiary;
    NotificationType type = NotificationType::persistent;
    std::optional<QString> campaignId;
    std::optional<QString> messageId;

    static NotificationItem decode(JsonDecoder& decoder);

    // The instant `seconds` after 1970-01-01 UTC. A value too large for the
    // calendar (or not a number) saturates at the furthest instant we keep,
    // about 290 million years either way.
    static QDateTime dateFromSeconds(double seconds);

    // When the notification stops being shown: the "expiry" text read as an
    // ISO 8601 date and time (UTC unless it names an offset), or as a date,
    // which lasts to the end of that day (UTC). None when there is no
    // expiry or it cannot be read.
    std::optional<QDateTime> expiryDate() const;
    bool isExpired(const QDateTime& now) const;
};
