#include "Keel.h"

#include "ConnectionIdGenerator.h"
#include "EngineLogging.h"
#include "KeelConnector.h"
#include "KeelManagerAdapter.h"
#include "KeelServerRows.h"
#include "StateListener.h"
#include "SystemExtensionListener.h"

#include <KeelProtocol.h>
#include <KeelVPNStatus.h>
#include <Networking.h>
#include <StoredValues.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

QString keelKey(const char* name) {
    return QString::fromLatin1(name);
}

// The kill switch goes up this long after the connected location is known.
constexpr std::chrono::milliseconds KillSwitchDelay = 1000ms;

QVariantMap errorProperties(const KeelError& error) {
    return QVariantMap{{QStringLiteral("error_code"), QString::number(error.code)},
                       {QStringLiteral("error_message"), error.description}};
}

} // namespace

Keel::Keel(std::shared_ptr<KeelManagerProtocol> keelManager, ErrorSender sentry,
           std::shared_ptr<KeelDataFetcher> keelDataFetcher, User user, AppPreferences appPreference,
           EventTracker eventTracker, PreservedPreferences preservedPreferences,
           ReachabilityMonitor* networkingManager, Environment environment)
    : services_(std::make_shared<KeelServices>(
          KeelServices{std::move(keelManager), std::move(sentry), std::move(keelDataFetcher), std::move(user),
                       std::move(appPreference), std::move(eventTracker), std::move(preservedPreferences),
                       networkingManager, std::move(environment)})) {}

Keel Keel::makeDefault() {
    return Keel(KeelManagerAdapter::shared(), ErrorSender(), KeelDataFetcher::makeDefault(), User(),
                AppPreferences(), EventTracker::makeDefault(), PreservedPreferences(),
                Networking::shared().reachablityManager());
}

Keel::ConnectVia Keel::connectVia(ServerType type) {
    return KeelDataFetcher::connectVia(type);
}

// --- set-up ---------------------------------------------------------------------

void Keel::setupKeel() const {
    KeelServices& s = *services_;
    const BundleInfo bundle = s.environment.bundleOrMain();
    KeelConfiguration configuration;
    configuration.vpnLogs = true;
    configuration.persistDetails = true;
    configuration.tunnelProviderId = bundle.value(QString::fromLatin1(BundleInfo::PacketTunnelIdentifierKey));
    configuration.wireGuardProviderId =
        bundle.value(QString::fromLatin1(BundleInfo::WireguardPacketTunnelIdentifierKey));
    configuration.appGroupId = bundle.value(QString::fromLatin1(BundleInfo::PacketTunnelGroupKey));
    s.keelManager->configure(configuration);

    s.keelManager->setDelegate(std::make_shared<StateListener>(s.keelManager, s.appPreference,
                                                               s.preservedPreferences, s.eventTracker,
                                                               s.networkingManager, s.environment));
    QStringList excluded;
    for (const VPNProtocol& protocol : VPNProtocol::excludedProtocols())
        excluded.append(protocol.name());
    s.keelManager->setExcludedProtocols(excluded);
    s.keelManager->setSystemExtensionDelegate(
        std::make_shared<SystemExtensionListener>(s.appPreference, bundle));

    if (!s.user.loggedIn())
        return;
    const KeelCredential credential(s.user.vpnUsername().value_or(QString()),
                                    s.user.vpnPassword().value_or(QString()));
    if (credential.isIncomplete()) {
        s.sentry.capture(QStringLiteral("Keel Credentials Nil or Empty"), ErrorReportLevel::Info);
        return;
    }
    s.keelManager->setKeelCredential(credential);
}

// --- connecting -----------------------------------------------------------------

void Keel::connect(ConnectRequest request) const {
    KeelConnector(services_).connect(request);
}

bool Keel::offersAnotherServer(const Server& location, const QString& leaving) const {
    return KeelConnector(services_).offersAnotherDataCentre(location, leaving);
}

void Keel::smartConnect(ConnectVia connectVia, SelectedInterfaceScreen screen,
                        ConnectionInitiatedBy initiatedBy, SelectedInterface selectedInterface,
                        bool checkRunningConnection, Completion completion) const {
    ConnectRequest request;
    request.connectVia = connectVia;
    request.screen = screen;
    request.initiatedBy = initiatedBy;
    request.selectedInterface = selectedInterface;
    request.checkRunningConnection = checkRunningConnection;
    request.completion = std::move(completion);
    KeelConnector(services_).smartConnect(request);
}

void Keel::reconnect() const {
    KeelServices& s = *services_;
    ConnectionIdGenerator(s.appPreference.defaults(), s.environment.clockOrDefault()).storeNew();
    s.keelManager->setInternetConnectivityCheck(false);
    s.keelManager->reconnect();
}

// --- state and information ----------------------------------------------------------

Keel::ConnectionInfo Keel::connectionInfo() const {
    const int status = services_->keelManager->getCurrentVPNStatus();
    const KeelConnectionState state = status == KeelVPNStatus::Connected ? KeelConnectionState::Connected
                                      : status == KeelVPNStatus::Connecting
                                          ? KeelConnectionState::Connecting
                                          : KeelConnectionState::Disconnected;
    return ConnectionInfo::make(state, services_->appPreference.onGoingConnectionId(),
                                services_->keelManager->connectionDetails());
}

std::optional<QDateTime> Keel::getConnectedTime() const {
    return services_->keelManager->connectedTime();
}

void Keel::getConnectedLocation(std::function<void(ConnectedInfo)> success,
                                std::function<void(EngineError)> failure) const {
    const Keel self = *this;
    services_->keelManager->getConnectedLocation(
        [self, success](const KeelConnectedLocation& location) {
            const ConnectedInfo info = self.handleConnectedLocation(location);
            if (success)
                success(info);
        },
        [self, failure](const KeelError& error) {
            self.handleConnectedLocationError(error);
            if (failure)
                failure(EngineError::fromSdk(error));
        });
}

Keel::ConnectedInfo Keel::handleConnectedLocation(const KeelConnectedLocation& location) const {
    KeelServices& s = *services_;
    const KeelConnectionDetails details = s.keelManager->connectionDetails();
    if (std::optional<LastConnection> last = s.appPreference.lastConnection()) {
        last->nasIdentifier = details.nasIdentifier.value_or(QString());
        last->dialedWithQRServer = details.isQuantumResistant.value_or(false);
        last->isDialedWithOVPNObfuscatedServer = details.isObfuscated.value_or(false);
        StoredValues(s.appPreference.defaults())
            .setCodable<LastConnection>(last, keelKey(AppPreferences::LastConnectionKey));
    }

    QVariantMap userInfo;
    if (location.ip)
        userInfo.insert(QStringLiteral("ip"), *location.ip);
    s.environment.centerOrDefault().post(keelKey(FetchIPNotification), {}, userInfo);

    if (s.preservedPreferences.enableIKS()) {
        const QString address = location.ip.value_or(details.connectedIp.value_or(QString()));
        const std::optional<KeelProtocol> protocol =
            KeelProtocol::fromText(details.dialedProtocol.value_or(QString()));
        if (address.isEmpty() || !protocol) {
            qCWarning(lcEngine)
                << "the kill switch is not turned on: the tunnel's address or protocol is unknown";
        } else {
            // The kill switch must come up even when this Keel is gone by
            // then, so the timer keeps what it needs (and not the SDK).
            s.environment.clockOrDefault().schedule(
                KillSwitchDelay,
                [environment = s.environment, tracker = s.eventTracker, address, protocol]() {
                    environment.firewallOrShared().enableFirewall(
                        address, *protocol, [tracker, protocol](bool enabled) {
                            if (!enabled) {
                                qCWarning(lcEngine) << "the kill switch could not be turned on";
                                return;
                            }
                            tracker.track(
                                AnalyticsEvent::AppBlockInternetIks,
                                QVariantMap{{QStringLiteral("dialed_protocol_name"), protocol->dialName()}});
                        });
                });
        }
    }
    return ConnectedInfo{location.name, location.isoCode, location.ip};
}

void Keel::handleConnectedLocationError(const KeelError& error) const {
    qCInfo(lcEngine) << "the connected location is not known, code" << error.code;
    services_->eventTracker.track(AnalyticsEvent::AppFailGetConnectedLocation, errorProperties(error));
}

void Keel::handleRecommendedLocation(const KeelLocation& location) const {
    KeelServices& s = *services_;
    std::shared_ptr<Server> server;
    // The stored location is dialled and shown as a list row is: it carries
    // what its country offers (P2P, features, quantum resistance) as well.
    if (location.city && location.country) {
        server = KeelServerRows::cityRow(*location.city, *location.country, CountryAttributes::builtIn());
    } else if (location.country) {
        server = KeelServerRows::countryRow(*location.country, CountryAttributes::builtIn());
    }
    if (server) {
        for (const auto& favorite : s.preservedPreferences.favorites()) {
            if (favorite->id == server->id)
                server->favorite = true;
        }
    } else {
        qCInfo(lcEngine) << "the recommended location is unusable: the stored one is cleared";
    }
    StoredValues(s.appPreference.defaults())
        .setCodable<std::shared_ptr<Server>>(server, keelKey(AppPreferences::RecommendedServerKey));
    s.environment.centerOrDefault().post(keelKey(RecommendedServerUpdatedNotification),
                                         server ? std::any(server) : std::any());
    const QString type = !server                            ? QStringLiteral("None")
                         : server->type == ServerType::City ? QStringLiteral("City")
                                                            : QStringLiteral("Country");
    s.eventTracker.track(AnalyticsEvent::AppRecommendedLocationResponse,
                         QVariantMap{{QStringLiteral("type"), type}});
}

void Keel::handleRecommendedLocationError(const KeelError& error) const {
    qCInfo(lcEngine) << "no recommended location, code" << error.code;
    services_->eventTracker.track(AnalyticsEvent::AppRecommendedLocationResponse, errorProperties(error));
    services_->sentry.capture(EngineError::fromSdk(error).reported());
}

void Keel::pingDedicatedIPServers(const QList<DedicatedIPHost>& hosts,
                                  std::function<void(QMap<QString, int>)> completion) const {
    QStringList names;
    for (const DedicatedIPHost& host : hosts) {
        if (!host.dns.isEmpty() && !names.contains(host.dns))
            names.append(host.dns);
    }
    services_->keelManager->pingDedicatedIPServers(names, [completion](const QMap<QString, int>& latencies) {
        if (completion)
            completion(latencies);
    });
}

// --- byte counts ------------------------------------------------------------------

Keel::ByteCount Keel::formatByteCount(quint64 count) {
    constexpr quint64 KiB = 1024;
    constexpr quint64 MiB = KiB * 1024;
    constexpr quint64 GiB = MiB * 1024;
    constexpr quint64 TiB = GiB * 1024;
    const double value = static_cast<double>(count);
    if (count < KiB)
        return {ByteUnit::B, value};
    if (count < MiB)
        return {ByteUnit::KB, value / static_cast<double>(KiB)};
    if (count < GiB)
        return {ByteUnit::MB, value / static_cast<double>(MiB)};
    if (count < TiB)
        return {ByteUnit::GB, value / static_cast<double>(GiB)};
    return {ByteUnit::TB, value / static_cast<double>(TiB)};
}

std::pair<Keel::ByteCount, Keel::ByteCount> Keel::formatByteCount(quint64 received, quint64 sent) {
    return {formatByteCount(received), formatByteCount(sent)};
}

QString Keel::unitName(ByteUnit unit) {
    switch (unit) {
    case ByteUnit::B:
        return QStringLiteral("B");
    case ByteUnit::KB:
        return QStringLiteral("KB");
    case ByteUnit::MB:
        return QStringLiteral("MB");
    case ByteUnit::GB:
        return QStringLiteral("GB");
    case ByteUnit::TB:
        return QStringLiteral("TB");
    }
    return {};
}
