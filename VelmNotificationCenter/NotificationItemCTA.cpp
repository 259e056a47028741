#include "NotificationItemCTA.h"

NotificationItemCTA NotificationItemCTA::decode(JsonDecoder& decoder) {
    NotificationItemCTA cta;
    cta.title = decoder.record<NotificationStringTranslation>(QStringLiteral("title"));
    cta.destination = decoder.string(QStringLiteral("destination"));
    cta.action = actionArgsFromRawValue(decoder.string(QStringLiteral("action")));
    return cta;
}

QString rawValue(NotificationItemCTA::CTAType type) {
    switch (type) {
    case NotificationItemCTA::CTAType::primary:
        return QStringLiteral("primary");
    case NotificationItemCTA::CTAType::secondary:
        return QStringLiteral("secondary");
    case NotificationItemCTA::CTAType::tertiary:
        return QStringLiteral("tertiary");
    }
    return {};
}
