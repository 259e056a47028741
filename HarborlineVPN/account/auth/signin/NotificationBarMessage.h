#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// What the notification bar shows: the object of the "ShowNotification"
// notification. The bar observes that notification and shows the message.
struct NotificationBarMessage {
    enum class Color { Red, Yellow, Green };

    QString id;
    QString title;
    QString message;
    std::optional<QString> primaryButtonTitle;
    std::optional<QString> secondaryButtonTitle;
    bool closeable = true;
    Color color = Color::Green;
    QVariant info;
    bool isFromExpire = false;
};
