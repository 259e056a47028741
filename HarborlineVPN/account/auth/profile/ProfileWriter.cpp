#include "ProfileWriter.h"

#include "AuthLogging.h"

#include <QStringList>

#include <algorithm>

namespace {

bool flag(const std::optional<qint64>& value) {
    return value.has_value() && *value != 0;
}

bool mentionsDedicatedIp(const QList<ActiveAddon>& addons) {
    for (const ActiveAddon& addon : addons) {
        if (addon.slug.contains(QLatin1String("dedicated_ip")))
            return true;
    }
    return false;
}

} // namespace

ProfileWriter::ProfileWriter(User user, EventTracker eventTracker, PreservedPreferences preservedPreferences,
                             std::shared_ptr<UserAuthentication> userAuthentication)
    : m_user(std::move(user)), m_eventTracker(std::move(eventTracker)),
      m_preservedPreferences(std::move(preservedPreferences)),
      m_userAuthentication(std::move(userAuthentication)) {}

void ProfileWriter::store(const ProfileResponseModel& profile) const {
    User user = m_user;
    user.setEmail(profile.email);
    user.setVpnUsername(profile.vpnUsername);
    user.setUsername(profile.vpnUsername);
    user.setClientId(profile.client_id.value_or(0));
    if (profile.uuid)
        user.setUuid(profile.uuid);
    user.setStatus(User::statusFromRawValue(profile.status).value_or(User::Status::Inactive));
    user.setSignUpDate(profile.signupDate);
    user.setBillingCycle(profile.billingCycle);
    user.setExpiryDate(profile.expiryDate);
    user.setGracePeriodExpiry(profile.gracePeriodExpiry);
    user.setGracePeriod(flag(profile.gracePeriod));
    user.setBillingPlan(profile.billingPlan);
    user.setClientType(
        User::clientTypeFromRawValue(profile.clientType.toLower()).value_or(User::ClientType::Empty));
    user.setPaymentGateway(profile.paymentGateway.name);
    user.setSku(profile.paymentGateway.sku);
    user.setRecurlyUser(profile.paymentGateway.subscriptionId.has_value());
    user.setRecurringGateway(profile.paymentGateway.recurringGateway != 0);
    const qint64 autoRecurring = profile.paymentGateway.autoRecurring;
    user.setAutoRecurring(autoRecurring == 0 || autoRecurring == 1 ? autoRecurring : 2);
    user.setActiveAddons(profile.activeAddons);
    user.setAddons(profile.addons);
    user.setDesiredOutcomeAchieved(flag(profile.desiredOutcomeAchieved));
    user.setRenewalInvoiceGenerated(flag(profile.renewalInvoiceGenerated));
    user.setTrial(flag(profile.trial));
    user.setDedicatedIPDetail(profile.dedicatedIPDetail);
    checkAddonData(profile);
}

void ProfileWriter::checkAddonData(const ProfileResponseModel& profile) const {
    const std::optional<QList<ActiveAddon>>& addons = profile.activeAddons;
    const bool haveServer = m_preservedPreferences.dedicatedServer() != nullptr;
    const bool noAddons = !addons || addons->isEmpty();

    std::optional<std::pair<qint64, QString>> mismatch;
    if (!addons && !haveServer) {
        return;
    } else if (noAddons && haveServer) {
        mismatch = {0, QStringLiteral("Success")};
    } else if (noAddons) {
        mismatch = {1, QStringLiteral("Success")};
    } else if (!haveServer) {
        const std::optional<RequestError> stored = m_preservedPreferences.dedicatedIpApiError();
        mismatch = stored ? std::pair(stored->code, stored->localizedDescription)
                          : std::pair(qint64(-1), QStringLiteral("Fail"));
    } else if (mentionsDedicatedIp(*addons)) {
        return;
    } else {
        mismatch = {1, QStringLiteral("Success")};
    }
    m_eventTracker.track(AnalyticsEvent::AppAddonDataMismatch,
                         QVariantMap{{QStringLiteral("username"), m_user.vpnUsername().value_or(QString())},
                                     {QStringLiteral("dedicated_api_error_code"), mismatch->first},
                                     {QStringLiteral("dedicated_api_error_message"), mismatch->second},
                                     {QStringLiteral("getprofile_api_mapped_addons"),
                                      QStringList{QStringLiteral("dedicated_ip")}}});
}

void ProfileWriter::refreshCredentials() const {
    const QString inUse = m_user.vpnUsername().value_or(QString());
    const QList<VPNAccount> accounts = m_preservedPreferences.vpnAccounts();
    const auto account =
        std::find_if(accounts.begin(), accounts.end(),
                     [&inUse](const VPNAccount& candidate) { return candidate.username == inUse; });
    if (account == accounts.end()) {
        qCInfo(lcAuth) << "no stored VPN account is the one in use: credentials not refreshed";
        return;
    }
    const std::shared_ptr<UserAuthentication> userAuthentication = m_userAuthentication;
    const VPNAccount chosen = *account;
    userAuthentication->fetchVPNPassword(chosen.username, std::nullopt, std::nullopt,
                                         [userAuthentication, chosen](const PasswordResult& result) {
                                             if (!result.isSuccess()) {
                                                 qCInfo(lcAuth) << "refreshing the VPN credentials failed";
                                                 return;
                                             }
                                             userAuthentication->saveAccount(chosen, result.password());
                                             userAuthentication->applyCredentials(chosen, result.password());
                                             qCInfo(lcAuth) << "VPN credentials refreshed";
                                         });
}
