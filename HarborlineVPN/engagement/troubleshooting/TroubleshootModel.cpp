#include "TroubleshootModel.h"

#include <Networking.h>

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcTroubleshoot, "hv.engagement.troubleshoot", QtInfoMsg)
}

QString TroubleshootModel::rawValue(Result result) {
    switch (result) {
    case Result::Expired:
        return QStringLiteral("expired");
    case Result::Disabled:
        return QStringLiteral("disabled");
    case Result::Invalid:
        return QStringLiteral("invalid");
    case Result::Switch:
        return QStringLiteral("switch");
    }
    return {};
}

QString TroubleshootModel::rawValue(Solution solution) {
    switch (solution) {
    case Solution::SwitchLocation:
        return QStringLiteral("switch location");
    case Solution::SwitchProtocol:
        return QStringLiteral("switch protocol");
    case Solution::Logout:
        return QStringLiteral("logout");
    case Solution::Renew:
        return QStringLiteral("renew");
    case Solution::ContactLivechat:
        return QStringLiteral("contact livechat");
    case Solution::ContactSupport:
        return QStringLiteral("contact support");
    case Solution::Cancel:
        return QStringLiteral("cancel");
    }
    return {};
}

TroubleshootModel::TroubleshootModel(Networking& networking, User user, PreservedPreferences preservedPreference,
                                     AppPreferences appPreference, EventTracker eventTracker, AccountSiteLinks links)
    : m_networking(networking), m_user(std::move(user)), m_preservedPreference(std::move(preservedPreference)),
      m_appPreference(std::move(appPreference)), m_eventTracker(std::move(eventTracker)), m_links(std::move(links)) {}

TroubleshootModel TroubleshootModel::makeDefault() {
    return TroubleshootModel(Networking::shared(), User(), PreservedPreferences(), AppPreferences(),
                             EventTracker::makeDefault());
}

void TroubleshootModel::verifyCredentials(std::function<void(UserStatus)> completion) const {
    const std::optional<QString> password = m_user.vpnPassword();
    if (!password || password->isEmpty()) {
        qCInfo(lcTroubleshoot) << "no stored VPN password: the account check is not sent";
        completion(UserStatus::Invalid);
        return;
    }
    const Networking::Parameters parameters{
        {QStringLiteral("username"), m_user.vpnUsername().value_or(QString())},
        {QStringLiteral("password"), *password},
    };
    m_networking.post<LoginAPIResponseModel>(
        Endpoint::Login, parameters,
        [completion = std::move(completion)](const ApiResult<LoginAPIResponseModel>& reply) {
            if (!reply.isSuccess())
                qCInfo(lcTroubleshoot) << "the account check failed with code" << reply.error().code;
            completion(outcome(reply));
        });
}

TroubleshootModel::UserStatus TroubleshootModel::outcome(const ApiResult<LoginAPIResponseModel>& reply) {
    if (!reply.isSuccess()) {
        const qint64 code = reply.error().code;
        return code == InvalidPasswordCode || code == UnknownUserCode ? UserStatus::Invalid
                                                                      : UserStatus::NetworkError;
    }
    const auto& usernames = reply.value().usernames;
    if (usernames.isEmpty())
        return UserStatus::Invalid;
    switch (usernames.first().status) {
    case User::Status::Active:
        return UserStatus::Valid;
    case User::Status::Expired:
        return UserStatus::Expired;
    case User::Status::Disabled:
        return UserStatus::Disabled;
    default:
        return UserStatus::Invalid;
    }
}

QVariantMap TroubleshootModel::properties(const char* key, const QString& value) const {
    QVariantMap properties = utcProperties.value_or(QVariantMap());
    properties.insert(QString::fromLatin1(key), value);
    return properties;
}

void TroubleshootModel::trackResult(Result result) const {
    m_eventTracker.track(AnalyticsEvent::AppCompleteTroubleshoot, properties("result", rawValue(result)));
}

void TroubleshootModel::trackSolution(Solution solution) const {
    m_eventTracker.track(AnalyticsEvent::AppClickCtaTroubleshoot, properties("solution", rawValue(solution)));
}

bool TroubleshootModel::lastConnectionWasDedicatedIp() const {
    const auto last = m_appPreference.lastConnection();
    return last && last->server && last->server->type == KeelDataFetcherTypes::ServerType::DedicatedIp;
}

QUrl TroubleshootModel::renewURL() const {
    return m_user.signedWebURL(m_links.renew, std::nullopt, m_user.uuid(), m_user.loginMethod(), QString());
}
