#include "ProfileModel.h"

#include "AuthLogging.h"
#include "HttpResponseModel.h"
#include "Networking.h"

#include <QDate>
#include <QLocale>

ProfileModel::ProfileModel(Networking& networkingManager, User user, EventTracker eventTracker,
                           PreservedPreferences preservedPreferences,
                           std::shared_ptr<UserAuthentication> userAuthentication, AccountSiteLinks links,
                           QObject* parent)
    : QObject(parent), m_networking(networkingManager), m_user(std::move(user)),
      m_eventTracker(std::move(eventTracker)), m_preservedPreferences(std::move(preservedPreferences)),
      m_userAuthentication(std::move(userAuthentication)), m_links(std::move(links)) {}

void ProfileModel::fetchUserInfo(Completion completion) {
    if (m_user.isUserNotMigratedToFA()) {
        qCInfo(lcAuth) << "profile not fetched: the account has not moved to the OAuth sign-in";
        completion(ApiResult<ProfileResponseModel>::failure(
            RequestError{QString::fromLatin1(RequestError::ClientDomain),
                         NotMigratedToOAuthCode,
                         QStringLiteral("The account has not moved to the new sign-in yet."),
                         {}}));
        return;
    }
    const ProfileWriter writer(m_user, m_eventTracker, m_preservedPreferences, m_userAuthentication);
    m_networking.get<HttpResponseModel<ProfileResponseModel>>(
        Endpoint::UserInfo1, Networking::Parameters{},
        [writer, completion =
                     std::move(completion)](const ApiResult<HttpResponseModel<ProfileResponseModel>>& reply) {
            if (!reply.isSuccess()) {
                qCInfo(lcAuth) << "the profile request failed with code" << reply.error().code;
                completion(ApiResult<ProfileResponseModel>::failure(reply.error()));
                return;
            }
            writer.store(reply.value().body);
            writer.refreshCredentials();
            completion(ApiResult<ProfileResponseModel>::success(reply.value().body));
        });
}

QUrl ProfileModel::signedLink(const QUrl& page) const {
    return m_user.signedWebURL(page, m_user.vpnUsername(), m_user.uuid(), m_user.loginMethod(), QString());
}

QUrl ProfileModel::portForwardingAddonURL() const {
    return signedLink(m_links.portForwardingAddon);
}

QUrl ProfileModel::updatePaymentInfoURL() const {
    return signedLink(m_links.updatePaymentInfo);
}

QVariantMap ProfileModel::accountProperties() const {
    return QVariantMap{{QStringLiteral("billing_cycle"), m_user.billingCycle().value_or(QString())},
                       {QStringLiteral("payment_gateway"), m_user.paymentGateway().value_or(QString())},
                       {QStringLiteral("account_status"), User::rawValue(m_user.status())},
                       {QStringLiteral("via"), QStringLiteral("profile")}};
}

void ProfileModel::trackRenew(const std::optional<QUrl>& url) const {
    QVariantMap renew = accountProperties();
    renew.insert(QStringLiteral("pay_via"), m_user.paymentGateway().value_or(QString()));
    renew.insert(QStringLiteral("route_to"), url ? url->toString() : QStringLiteral("Payment screen"));
    m_eventTracker.track(AnalyticsEvent::AppExpiryRenewClicked, renew);
    if (url)
        m_eventTracker.track(AnalyticsEvent::AppRouteMemberArea, accountProperties());
}

void ProfileModel::trackAddonClick(const QString& addon) const {
    m_eventTracker.track(
        AnalyticsEvent::AppClickAddon,
        QVariantMap{{QStringLiteral("selected_interface_screen"), QStringLiteral("Profile")},
                    {QStringLiteral("selected_interface"), QStringLiteral("addon-not-purchased")},
                    {QStringLiteral("addon"), addon}});
}

void ProfileModel::trackAddonDetailsClick(const QString& addon) const {
    m_eventTracker.track(
        AnalyticsEvent::AppClickAddonDetails,
        QVariantMap{{QStringLiteral("selected_interface_screen"), QStringLiteral("Profile")},
                    {QStringLiteral("selected_interface"), QStringLiteral("addon-not-purchased")},
                    {QStringLiteral("addon"), addon}});
}

QString profileDisplayDate(const QString& date) {
    const QDate parsed = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!parsed.isValid())
        return date;
    return QLocale().toString(parsed, QStringLiteral("dd MMM yyyy"));
}
