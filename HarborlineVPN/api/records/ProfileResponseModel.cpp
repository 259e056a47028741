#include "ProfileResponseModel.h"

#include <QJsonArray>

namespace {

QJsonArray encodeAddons(const QList<ActiveAddon>& addons) {
    QJsonArray array;
    for (const ActiveAddon& addon : addons)
        array.append(addon.encode());
    return array;
}

template <typename T>
void insertIfPresent(QJsonObject& json, const char* key, const std::optional<T>& value) {
    if (value)
        json.insert(QLatin1String(key), *value);
}

} // namespace

QStringList ProfileResponseModel::codingKeys() {
    return {QStringLiteral("client_id"),
            QStringLiteral("client_name"),
            QStringLiteral("email"),
            QStringLiteral("phone_number"),
            QStringLiteral("signup_date"),
            QStringLiteral("billing_cycle"),
            QStringLiteral("expiry_date"),
            QStringLiteral("billing_plan"),
            QStringLiteral("status"),
            QStringLiteral("client_type"),
            QStringLiteral("hosting_id"),
            QStringLiteral("payment_gateway"),
            QStringLiteral("active_addons"),
            QStringLiteral("addons"),
            QStringLiteral("grace_period"),
            QStringLiteral("grace_period_expiry"),
            QStringLiteral("days_remaining"),
            QStringLiteral("desired_outcome"),
            QStringLiteral("referral_link"),
            QStringLiteral("renewal_invoice_generated"),
            QStringLiteral("password_manager"),
            QStringLiteral("vpn_username"),
            QStringLiteral("is_trial"),
            QStringLiteral("dedicated_ip_detail"),
            QStringLiteral("uuid")};
}

ProfileResponseModel ProfileResponseModel::decode(JsonDecoder& decoder) {
    ProfileResponseModel p;
    p.client_id = decoder.optionalInteger(QStringLiteral("client_id"));
    p.clientName = decoder.string(QStringLiteral("client_name"));
    p.email = decoder.string(QStringLiteral("email"));
    p.phoneNumber = decoder.string(QStringLiteral("phone_number"));
    p.signupDate = decoder.string(QStringLiteral("signup_date"));
    p.billingCycle = decoder.string(QStringLiteral("billing_cycle"));
    p.expiryDate = decoder.string(QStringLiteral("expiry_date"));
    p.billingPlan = decoder.optionalString(QStringLiteral("billing_plan"));
    p.status = decoder.string(QStringLiteral("status"));
    p.clientType = decoder.string(QStringLiteral("client_type"));
    p.hostingID = decoder.optionalInteger(QStringLiteral("hosting_id"));
    p.paymentGateway = decoder.record<PaymentGateway>(QStringLiteral("payment_gateway"));
    p.activeAddons = decoder.optionalList<ActiveAddon>(QStringLiteral("active_addons"));
    p.addons = decoder.optionalList<ActiveAddon>(QStringLiteral("addons"));
    p.gracePeriod = decoder.optionalInteger(QStringLiteral("grace_period"));
    p.gracePeriodExpiry = decoder.optionalString(QStringLiteral("grace_period_expiry"));
    p.graceDaysRemaining = decoder.optionalInteger(QStringLiteral("days_remaining"));
    p.desiredOutcomeAchieved = decoder.optionalInteger(QStringLiteral("desired_outcome"));
    p.referralLink = decoder.optionalString(QStringLiteral("referral_link"));
    p.renewalInvoiceGenerated = decoder.optionalInteger(QStringLiteral("renewal_invoice_generated"));
    p.passwordManager = decoder.optionalBoolean(QStringLiteral("password_manager"));
    p.vpnUsername = decoder.string(QStringLiteral("vpn_username"));
    p.trial = decoder.optionalInteger(QStringLiteral("is_trial"));
    p.dedicatedIPDetail = decoder.optionalRecord<DedicatedIPDetail>(QStringLiteral("dedicated_ip_detail"));
    p.uuid = decoder.optionalString(QStringLiteral("uuid"));
    return p;
}

QJsonObject ProfileResponseModel::encode() const {
    QJsonObject json;
    insertIfPresent(json, "client_id", client_id);
    json.insert(QStringLiteral("client_name"), clientName);
    json.insert(QStringLiteral("email"), email);
    json.insert(QStringLiteral("phone_number"), phoneNumber);
    json.insert(QStringLiteral("signup_date"), signupDate);
    json.insert(QStringLiteral("billing_cycle"), billingCycle);
    json.insert(QStringLiteral("expiry_date"), expiryDate);
    insertIfPresent(json, "billing_plan", billingPlan);
    json.insert(QStringLiteral("status"), status);
    json.insert(QStringLiteral("client_type"), clientType);
    insertIfPresent(json, "hosting_id", hostingID);
    json.insert(QStringLiteral("payment_gateway"), paymentGateway.encode());
    if (activeAddons)
        json.insert(QStringLiteral("active_addons"), encodeAddons(*activeAddons));
    if (addons)
        json.insert(QStringLiteral("addons"), encodeAddons(*addons));
    insertIfPresent(json, "grace_period", gracePeriod);
    insertIfPresent(json, "grace_period_expiry", gracePeriodExpiry);
    insertIfPresent(json, "days_remaining", graceDaysRemaining);
    insertIfPresent(json, "desired_outcome", desiredOutcomeAchieved);
    insertIfPresent(json, "referral_link", referralLink);
    insertIfPresent(json, "renewal_invoice_generated", renewalInvoiceGenerated);
    insertIfPresent(json, "password_manager", passwordManager);
    json.insert(QStringLiteral("vpn_username"), vpnUsername);
    insertIfPresent(json, "is_trial", trial);
    if (dedicatedIPDetail)
        json.insert(QStringLiteral("dedicated_ip_detail"), dedicatedIPDetail->encode());
    insertIfPresent(json, "uuid", uuid);
    return json;
}
