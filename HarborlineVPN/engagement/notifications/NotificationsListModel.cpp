#include "NotificationsListModel.h"

#include "NotificationApiResponseModel.h"

#include <AppManager.h>
#include <KeelConnectRequest.h>
#include <KeelVPNStatus.h>
#include <Networking.h>
#include <StoredValues.h>
#include <WebLinks.h>

namespace {

// The sign-in site's automatic sign-in page.
constexpr int AutoLoginPage = 22;

} // namespace

NotificationsListModel::NotificationsListModel() : NotificationsListModel(Dependencies{}) {}

NotificationsListModel::NotificationsListModel(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

User NotificationsListModel::user() const {
    return m_dependencies.user ? m_dependencies.user() : User();
}

Networking& NotificationsListModel::networking() const {
    return m_dependencies.networking ? *m_dependencies.networking : Networking::shared();
}

Keel NotificationsListModel::keel() const {
    return m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
}

void NotificationsListModel::markRead(const QString& id, Completion completion) const {
    post(Endpoint::ReadNotification, id, std::move(completion));
}

void NotificationsListModel::deleteNotification(const QString& id, Completion completion) const {
    post(Endpoint::DeleteNotification, id, std::move(completion));
}

void NotificationsListModel::post(Endpoint endpoint, const QString& id, Completion completion) const {
    const User account = user();
    Networking::Parameters parameters{{QStringLiteral("username"), account.vpnUsername().value_or(QString())},
                                      {QStringLiteral("uuid"), account.uuid().value_or(QString())},
                                      {QStringLiteral("notification_id"), id}};
    networking().post<NotificationApiResponseModel>(
        endpoint, parameters, [completion = std::move(completion)](const ApiResult<NotificationApiResponseModel>& reply) {
            if (!completion)
                return;
            if (reply.isSuccess())
                completion(std::nullopt);
            else
                completion(reply.error());
        });
}

QUrl NotificationsListModel::memberAreaURL(const QString& redirectTo) const {
    const User account = user();
    const QUrl page = WebLinks::address(AutoLoginPage).value_or(QUrl());
    return account.signedWebURL(page, account.vpnUsername(), account.uuid(), account.loginMethod(), QString(),
                                QList<QPair<QString, QString>>{{QStringLiteral("redirect_to"), redirectTo}});
}

void NotificationsListModel::quickConnect() const {
    const Keel engine = keel();
    const int status = engine.keelManager().getCurrentVPNStatus();
    if (status == KeelVPNStatus::Connecting || status == KeelVPNStatus::Connected) {
        if (status == KeelVPNStatus::Connecting)
            engine.keelManager().cancelVPN();
        else
            engine.keelManager().disconnectVPN();
        AppManager::shared().lastVPNStateConnected = false;
        return;
    }
    const AppPreferences preferences = m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences();
    const auto server = StoredValues(preferences.defaults())
                            .codable<std::shared_ptr<KeelDataFetcherTypes::Server>>(
                                QString::fromLatin1(AppPreferences::RecommendedServerKey));
    if (server) {
        KeelConnectRequest request;
        request.server = server;
        request.connectVia = Keel::connectVia(server->type);
        request.selectedInterface = KeelTypes::SelectedInterface::Recommended;
        request.screen = KeelTypes::SelectedInterfaceScreen::Topbar;
        request.initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
        request.dedicatedIpFallback = false;
        request.checkRunningConnection = true;
        engine.connect(std::move(request));
        return;
    }
    engine.keelManager().getRecommendedLocation(
        [engine](const KeelLocation& location) { engine.handleRecommendedLocation(location); },
        [engine](const KeelError& error) { engine.handleRecommendedLocationError(error); });
}
