#include "LoginAPIResponseModel.h"

LoginAPIResponseModel::Username LoginAPIResponseModel::Username::decode(JsonDecoder& decoder) {
    Username account;
    account.username = decoder.string(QStringLiteral("username"));
    const QString status = decoder.string(QStringLiteral("status"));
    if (decoder.ok()) {
        if (const auto parsed = User::statusFromRawValue(status))
            account.status = *parsed;
        else
            decoder.fail(QStringLiteral("status"), QStringLiteral("not an account status"));
    }
    account.billingCycle = decoder.string(QStringLiteral("billing_cycle"));
    account.paymentGateway = decoder.string(QStringLiteral("payment_gateway"));
    account.expiryDate = decoder.string(QStringLiteral("expiry_date"));
    account.expiryReason = decoder.string(QStringLiteral("expiry_reason"));
    account.hostingId = decoder.string(QStringLiteral("hosting_id"));
    return account;
}

QStringList LoginAPIResponseModel::codingKeys() {
    return {QStringLiteral("client_id"), QStringLiteral("uuid"),          QStringLiteral("is_migrated"),
            QStringLiteral("method"),    QStringLiteral("vpn_usernames"), QStringLiteral("token")};
}

LoginAPIResponseModel LoginAPIResponseModel::decode(JsonDecoder& decoder) {
    LoginAPIResponseModel reply;
    reply.clientId = decoder.integer(QStringLiteral("client_id"));
    reply.uuid = decoder.string(QStringLiteral("uuid"));
    reply.migrated = decoder.boolean(QStringLiteral("is_migrated"));
    const QString method = decoder.string(QStringLiteral("method"));
    if (decoder.ok()) {
        if (const auto parsed = LoginModelTypes::methodFromRawValue(method))
            reply.method = *parsed;
        else
            decoder.fail(QStringLiteral("method"), QStringLiteral("not a sign-in method"));
    }
    reply.usernames = decoder.list<Username>(QStringLiteral("vpn_usernames"));
    reply.firebaseToken = decoder.string(QStringLiteral("token"));
    return reply;
}

void LoginAPIResponseModel::storeIdentity(User& user) const {
    user.setClientId(clientId);
    user.setUuid(uuid.isEmpty() ? std::nullopt : std::optional<QString>(uuid));
}
