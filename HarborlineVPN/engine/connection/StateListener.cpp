#include "StateListener.h"

#include "ConnectionAnalytics.h"
#include "ConnectionIdGenerator.h"
#include "EngineLogging.h"
#include "KeelDataTransmission.h"
#include "KeelNotifications.h"

#include <StoredValues.h>

#include <QSet>

namespace {

QString listenerKey(const char* name) {
    return QString::fromLatin1(name);
}

const QString WireGuardDialName = QStringLiteral("WireGuard");

} // namespace

StateListener::StateListener(std::weak_ptr<KeelManagerProtocol> keelManager, AppPreferences appPreference,
                             PreservedPreferences preservedPreferences, EventTracker eventTracker,
                             ReachabilityMonitor* reachability, KeelEnvironment environment)
    : keelManager_(std::move(keelManager)), appPreference_(std::move(appPreference)),
      preservedPreferences_(std::move(preservedPreferences)), eventTracker_(std::move(eventTracker)),
      reachability_(reachability), environment_(std::move(environment)) {
    // A listener set while a tunnel is up must still know how it was dialled.
    if (const auto manager = keelManager_.lock())
        lastDialedProtocol_ = manager->connectionDetails().dialedProtocol;
}

void StateListener::keelStateChanged(KeelSDKState state, KeelStateReason reason,
                                     std::optional<int> errorCode) {
    const auto manager = keelManager_.lock();
    const KeelConnectionDetails details = manager ? manager->connectionDetails() : KeelConnectionDetails{};
    const std::optional<QString> connectionId = appPreference_.onGoingConnectionId();
    auto make = [&](KeelConnectionState connectionState) {
        return KeelConnectionInfo::make(connectionState, connectionId, details);
    };
    QVariantMap userInfo;
    KeelConnectionInfo info;
    bool redial = false;

    switch (state) {
    case KeelSDKState::Connecting:
        info = make(KeelConnectionState::Connecting);
        eventTracker_.mixpanel().time(EventTracker::eventName(AnalyticsEvent::AppTtc));
        break;
    case KeelSDKState::Connected:
        info = make(KeelConnectionState::Connected);
        lastDialedProtocol_ = details.dialedProtocol;
        connected(details);
        break;
    case KeelSDKState::UnableToBrowse: {
        info = make(KeelConnectionState::UnableToBrowse);
        lastDialedProtocol_ = details.dialedProtocol;
        QVariantMap properties = connectProperties(details);
        const std::optional<LastConnection> last = appPreference_.lastConnection();
        properties.insert(QStringLiteral("last_connected_server_code"),
                          last && last->server ? last->server->code : QString());
        eventTracker_.track(AnalyticsEvent::AppUtb, properties);
        break;
    }
    case KeelSDKState::Reasserting:
        info = make(KeelConnectionState::Redialing);
        info.error = environment_.lookUpError(errorCode);
        userInfo = ConnectionAnalytics::failureProperties(connectProperties(details), info.error->code,
                                                          info.error->message);
        break;
    case KeelSDKState::Disconnecting:
        info = make(KeelConnectionState::Disconnecting);
        break;
    case KeelSDKState::Disconnected:
        info = make(KeelConnectionState::Disconnected);
        disconnected(info, reason, errorCode);
        redial = reason == KeelStateReason::Drop && info.state == KeelConnectionState::Disconnected;
        lastDialedProtocol_.reset();
        break;
    case KeelSDKState::Failed:
        info = make(KeelConnectionState::UnableToConnect);
        failed(info, errorCode, userInfo);
        lastDialedProtocol_.reset();
        break;
    }

    post(info, userInfo);
    if (redial)
        redialAfterDrop();
}

void StateListener::keelTrafficUpdated(quint64 bytesIn, quint64 bytesOut) {
    environment_.centerOrDefault().post(listenerKey(KeelNotifications::TransmittedPacketsNotification),
                                        KeelDataTransmission{bytesIn, bytesOut});
}

void StateListener::connected(const KeelConnectionDetails& details) {
    addToRecents();
    const QVariantMap properties = connectProperties(details);
    appPreference_.defaults().set(listenerKey(AppPreferences::MixpanelConnectedPropertiesKey), properties);
    eventTracker_.track(AnalyticsEvent::AppConnected, properties);
    eventTracker_.track(AnalyticsEvent::AppTtc, properties);
}

void StateListener::disconnected(KeelConnectionInfo& info, KeelStateReason reason,
                                 std::optional<int> errorCode) {
    switch (reason) {
    case KeelStateReason::UserDisconnect: {
        info.manualDisconnection = true;
        UserDefaults& defaults = appPreference_.defaults();
        const QString countKey = listenerKey(AppPreferences::ManualDisconnectionCountKey);
        defaults.setInteger(countKey, defaults.integer(countKey) + 1);
        if (preservedPreferences_.enableIKS()) {
            environment_.firewallOrShared().disableFirewall([](bool released) {
                if (!released)
                    qCWarning(lcEngine) << "the kill switch could not be released";
            });
        }
        eventTracker_.track(AnalyticsEvent::AppDisconnected, connectProperties(KeelConnectionDetails{}));
        break;
    }
    case KeelStateReason::UserCancel:
        info.cancelled = true;
        eventTracker_.track(AnalyticsEvent::AppCancelled, connectProperties(KeelConnectionDetails{}));
        break;
    case KeelStateReason::Drop:
        qCInfo(lcEngine) << "the connection dropped, code" << errorCode.value_or(0);
        if (lastDialedProtocol_ == WireGuardDialName && preservedPreferences_.enableIKS()) {
            // The kill switch holds the traffic of a WireGuard tunnel that
            // is gone: the user has to act, so nothing is re-dialled.
            info.state = KeelConnectionState::UnableToConnect;
            info.error = AppError::wireGuardKillSwitchError();
        }
        break;
    case KeelStateReason::None:
    case KeelStateReason::Failure:
        break;
    }
}

void StateListener::failed(KeelConnectionInfo& info, std::optional<int> errorCode, QVariantMap& userInfo) {
    info.error = environment_.lookUpError(errorCode);
    userInfo = ConnectionAnalytics::failureProperties(connectProperties(KeelConnectionDetails{}),
                                                      info.error->code, info.error->message);
    eventTracker_.track(AnalyticsEvent::AppUtc, userInfo);
}

void StateListener::addToRecents() {
    const std::optional<LastConnection> last = appPreference_.lastConnection();
    if (!last || !last->server) {
        qCInfo(lcEngine) << "connected without a stored last connection: the recents stay as they are";
        return;
    }
    QSet<QString> favoriteIds;
    for (const auto& favorite : preservedPreferences_.favorites())
        favoriteIds.insert(favorite->id);

    const PreservedPreferences::ServerPtr server = last->server;
    server->favorite = favoriteIds.contains(server->id);
    StoredValues(appPreference_.defaults())
        .setCodable<PreservedPreferences::ServerPtr>(server, listenerKey(AppPreferences::ServerToAddInRecentKey));

    PreservedPreferences::ServerList recents{server};
    for (const auto& recent : preservedPreferences_.recents()) {
        if (recents.size() >= RecentsLimit)
            break;
        if (recent->id == server->id)
            continue;
        recent->favorite = favoriteIds.contains(recent->id);
        recents.append(recent);
    }
    preservedPreferences_.setRecents(recents);
}

void StateListener::redialAfterDrop() {
    if (!preservedPreferences_.autoReconnectOnConnectionDrop() || !isReachable())
        return;
    const auto manager = keelManager_.lock();
    if (!manager)
        return;
    qCInfo(lcEngine) << "re-dialling the dropped connection";
    ConnectionIdGenerator(appPreference_.defaults(), environment_.clockOrDefault()).storeNew();
    manager->setInternetConnectivityCheck(false);
    manager->reconnect();
}

bool StateListener::isReachable() const {
    // Without a reachability source the network counts as reachable.
    return reachability_ == nullptr || reachability_->isReachable();
}

QVariantMap StateListener::connectProperties(const KeelConnectionDetails& details) const {
    return ConnectionAnalytics::connectProperties(appPreference_.lastConnection(), std::nullopt, details,
                                                  appPreference_.onGoingConnectionId());
}

void StateListener::post(const KeelConnectionInfo& info, const QVariantMap& userInfo) {
    qCDebug(lcEngine).noquote() << "state" << keelConnectionStateName(info.state);
    environment_.centerOrDefault().post(listenerKey(KeelNotifications::VPNStateNotification), info, userInfo);
}
