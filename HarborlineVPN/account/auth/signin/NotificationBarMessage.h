#pragma once

#include "NotificationBarButton.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// What the notification bar shows: the object of the "ShowNotification"
// notification. The bar observes that notification and shows the message;
// its buttons go to `delegate` with the message they were pressed on.
struct NotificationBarMessage {
    enum class Color { Red, Yellow, Green };
    using Delegate = std::function<void(NotificationBarButton button, const NotificationBarMessage& message)>;

    QString id;
    QString title;
    QString message;
    std::optional<QString> primaryButtonTitle;
    std::optional<QString> secondaryButtonTitle;
    bool closeable = true;
    Color color = Color::Green;
    // Who hears the buttons; none: nobody. A poster that may go away first
    // captures a guard, not itself.
    Delegate delegate;
    QVariant info;
    bool isFromExpire = false;
};
