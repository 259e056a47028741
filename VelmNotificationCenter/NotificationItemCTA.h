#pragma once

#include "ActionArgs.h"
#include "NotificationStringTranslation.h"

#include <optional>

// One button of a notification: its caption, where it leads and what kind of
// action that is.
struct NotificationItemCTA {
    // Which of the card's buttons the call-to-action came through.
    enum class CTAType { primary, secondary, tertiary };

    NotificationStringTranslation title;
    QString destination;
    std::optional<ActionArgs> action;   // none for an action text we do not know
    std::optional<CTAType> type;        // set only on the copy a pressed button sends

    static NotificationItemCTA decode(JsonDecoder& decoder);
};

// "primary", "secondary", "tertiary".
QString rawValue(NotificationItemCTA::CTAType type);
