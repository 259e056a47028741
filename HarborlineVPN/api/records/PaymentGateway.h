#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// How the account is billed. Everything but the subscription id is required;
// the two gateway flags are integers on the wire.
struct PaymentGateway {
    QString name;
    qint64 recurringGateway = 0;
    qint64 autoRecurring = 0;
    std::optional<QString> subscriptionId;
    QString sku;

    static PaymentGateway decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const PaymentGateway&) const = default;
};
