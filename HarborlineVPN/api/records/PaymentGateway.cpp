#include "PaymentGateway.h"

PaymentGateway PaymentGateway::decode(JsonDecoder& decoder) {
    PaymentGateway gateway;
    gateway.name = decoder.string(QStringLiteral("name"));
    gateway.recurringGateway = decoder.integer(QStringLiteral("recurring_gateway"));
    gateway.autoRecurring = decoder.integer(QStringLiteral("auto_recurring"));
    gateway.subscriptionId = decoder.optionalString(QStringLiteral("subscription_id"));
    gateway.sku = decoder.string(QStringLiteral("sku"));
    return gateway;
}

QJsonObject PaymentGateway::encode() const {
    QJsonObject json{{QStringLiteral("name"), name},
                     {QStringLiteral("recurring_gateway"), recurringGateway},
                     {QStringLiteral("auto_recurring"), autoRecurring}};
    if (subscriptionId)
        json.insert(QStringLiteral("subscription_id"), *subscriptionId);
    json.insert(QStringLiteral("sku"), sku);
    return json;
}
