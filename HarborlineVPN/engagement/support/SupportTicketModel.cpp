#include "SupportTicketModel.h"

#include <BundleKeys.h>
#include <Networking.h>
#include <SupportAPIResponseModel.h>

#include <QLoggingCategory>
#include <QSysInfo>
#include <QVersionNumber>

namespace {
Q_LOGGING_CATEGORY(lcSupport, "hv.engagement.support", QtInfoMsg)
}

SupportTicketModel::SupportTicketModel(Networking& networking, User user, AppPreferences preferences,
                                       BundleInfo bundle, AccountSiteLinks links)
    : m_networking(networking), m_user(std::move(user)), m_preferences(std::move(preferences)),
      m_bundle(std::move(bundle)), m_links(std::move(links)) {}

QString SupportTicketModel::osVersion() {
    const QVersionNumber version = QVersionNumber::fromString(QSysInfo::productVersion());
    return QStringLiteral("%1.%2.%3")
        .arg(qMax(0, version.majorVersion()))
        .arg(qMax(0, version.minorVersion()))
        .arg(qMax(0, version.microVersion()));
}

QVariantMap SupportTicketModel::parameters() const {
    return QVariantMap{
        {QStringLiteral("message"), message},
        {QStringLiteral("client_id"), QString::number(m_user.clientId())},
        {QStringLiteral("subject"), QString::fromLatin1(Subject)},
        {QStringLiteral("username"), m_user.vpnUsername().value_or(QString())},
        {QStringLiteral("email"), m_user.email().value_or(QString())},
        {QStringLiteral("os_version"), osVersion()},
        {QStringLiteral("app_version"), BundleKeys(m_bundle).appVersion()},
        {QStringLiteral("locale"), m_preferences.preferredLanguageCode()},
        {QStringLiteral("device_type"), QString::fromLatin1(DeviceType)},
        {QStringLiteral("device_model"), m_networking.deviceModel()},
    };
}

void SupportTicketModel::submit(std::function<void(bool)> completion) const {
    qCInfo(lcSupport) << "sending a support ticket";
    User user = m_user;
    m_networking.post<SupportAPIResponseModel>(
        Endpoint::SubmitTicket, parameters(),
        [user, completion = std::move(completion)](const ApiResult<SupportAPIResponseModel>& reply) mutable {
            if (!reply.isSuccess()) {
                qCInfo(lcSupport) << "the support ticket failed with code" << reply.error().code;
                completion(false);
                return;
            }
            user.setSupportTicketNo(reply.value().tid.value_or(QString()));
            completion(true);
        });
}

QUrl SupportTicketModel::memberAreaURL() const {
    return m_user.signedWebURL(m_links.tickets, m_user.vpnUsername(), m_user.uuid(), m_user.loginMethod(), QString());
}
