#pragma once

#include "ActiveAddon.h"
#include "DedicatedIPDetail.h"
#include "JsonDecoder.h"
#include "PaymentGateway.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The signed-in customer's account profile, as the "/user/profile" reply
// carries it (inside {"body": ...}). Required fields must be present with
// their JSON type; optional ones may be missing or null. `trial`,
// `desiredOutcomeAchieved` and `renewalInvoiceGenerated` are integers on the
// wire, `passwordManager` is the only Boolean. Dates are text as sent.
struct ProfileResponseModel {
    QString clientName;
    QString email;
    QString phoneNumber;
    QString signupDate;
    QString billingCycle;
    QString expiryDate;
    QString status;
    QString vpnUsername;
    std::optional<qint64> trial;
    std::optional<qint64> gracePeriod;
    std::optional<qint64> graceDaysRemaining;
    std::optional<qint64> desiredOutcomeAchieved;
    std::optional<qint64> renewalInvoiceGenerated;
    std::optional<qint64> hostingID;
    std::optional<qint64> client_id;
    std::optional<bool> passwordManager;
    QString clientType;
    PaymentGateway paymentGateway;
    std::optional<QList<ActiveAddon>> activeAddons;
    std::optional<QList<ActiveAddon>> addons;
    std::optional<QString> billingPlan;
    std::optional<QString> referralLink;
    std::optional<QString> gracePeriodExpiry;
    std::optional<DedicatedIPDetail> dedicatedIPDetail;
    // The customer's id at the back end; optional on the wire.
    std::optional<QString> uuid;

    // In the order fields are decoded and encoded.
    static QStringList codingKeys();
    static ProfileResponseModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const ProfileResponseModel&) const = default;
};
