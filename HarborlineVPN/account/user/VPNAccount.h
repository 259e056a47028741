#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

// One VPN account of the signed-in customer, listed for account switching.
// The user name is the identity of the account's per-user settings; the
// status is the raw text of User::Status ("active", "expired", ...).
//
// JSON keys: "vpnusername", "status", "billingCycle", "paymentGateway",
// "expiry", "expiryReason", all required; `isSelected` is a mark for the
// account lists and is not coded (false after decoding).
class VPNAccount {
public:
    VPNAccount() = default;
    VPNAccount(QString username, QString status, QString billingCycle, QString paymentGateway,
               QString expiryDate, QString expiryReason);

    static VPNAccount decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    QString username;
    QString status;
    QString billingCycle;
    QString paymentGateway;
    QString expiryDate;
    QString expiryReason;
    bool isSelected = false;

    bool operator==(const VPNAccount&) const = default;
};
