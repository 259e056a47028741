#include "NotificationType.h"

QString rawValue(NotificationType type) {
    return type == NotificationType::temporary ? QStringLiteral("temporary") : QStringLiteral("persistent");
}

std::optional<NotificationType> notificationTypeFromRawValue(const QString& text) {
    if (text == QLatin1String("temporary"))
        return NotificationType::temporary;
    if (text == QLatin1String("persistent"))
        return NotificationType::persistent;
    return std::nullopt;
}
