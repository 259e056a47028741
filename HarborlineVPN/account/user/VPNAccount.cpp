#include "VPNAccount.h"

VPNAccount::VPNAccount(QString username, QString status, QString billingCycle, QString paymentGateway,
                       QString expiryDate, QString expiryReason)
    : username(std::move(username)), status(std::move(status)), billingCycle(std::move(billingCycle)),
      paymentGateway(std::move(paymentGateway)), expiryDate(std::move(expiryDate)),
      expiryReason(std::move(expiryReason)) {}

VPNAccount VPNAccount::decode(JsonDecoder& decoder) {
    VPNAccount account;
    account.username = decoder.string(QStringLiteral("vpnusername"));
    account.status = decoder.string(QStringLiteral("status"));
    account.billingCycle = decoder.string(QStringLiteral("billingCycle"));
    account.paymentGateway = decoder.string(QStringLiteral("paymentGateway"));
    account.expiryDate = decoder.string(QStringLiteral("expiry"));
    account.expiryReason = decoder.string(QStringLiteral("expiryReason"));
    return account;
}

QJsonObject VPNAccount::encode() const {
    return QJsonObject{
        {QStringLiteral("vpnusername"), username},      {QStringLiteral("status"), status},
        {QStringLiteral("billingCycle"), billingCycle}, {QStringLiteral("paymentGateway"), paymentGateway},
        {QStringLiteral("expiry"), expiryDate},         {QStringLiteral("expiryReason"), expiryReason}};
}
