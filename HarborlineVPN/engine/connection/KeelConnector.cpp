#include "KeelConnector.h"

#include "ConnectionAnalytics.h"
#include "ConnectionIdGenerator.h"
#include "EngineLogging.h"
#include "KeelNotifications.h"
#include "KeelServerRows.h"
#include "SwitchServerTargets.h"

#include <KeelErrorCode.h>
#include <KeelVPNStatus.h>
#include <StoredValues.h>

#include <QVariant>

namespace {

using Server = KeelDataFetcherTypes::Server;
using ServerType = KeelDataFetcherTypes::ServerType;

QString connectorKey(const char* name) {
    return QString::fromLatin1(name);
}

void complete(const KeelConnector::Completion& completion, std::optional<EngineError> error) {
    if (completion)
        completion(std::move(error));
}

QStringList textList(const std::optional<QVariantList>& items) {
    QStringList texts;
    if (!items)
        return texts;
    for (const QVariant& item : *items) {
        if (item.typeId() == QMetaType::QString)
            texts.append(item.toString());
    }
    return texts;
}

} // namespace

KeelConnector::KeelConnector(std::shared_ptr<KeelServices> services) : services_(std::move(services)) {}

void KeelConnector::connect(const KeelConnectRequest& request) const {
    if (!request.server) {
        qCWarning(lcEngine) << "a connect request without a location is ignored";
        return;
    }
    const Server& server = *request.server;
    services_->environment.centerOrDefault().post(connectorKey(KeelNotifications::ConnectionRequestedNotification),
                                                  request.server);

    if (server.type == ServerType::DedicatedIp && server.hosts.value_or(QList<DedicatedIPHost>()).isEmpty()) {
        qCInfo(lcEngine) << "the dedicated IP has no hosts to dial";
        complete(request.completion, EngineError::hostsNotFound());
        return;
    }
    std::optional<KeelProperties> properties = propertiesFor(request);
    if (!properties)
        return;
    if (check(server, request.checkRunningConnection, request.completion) != Verdict::Dial)
        return;

    const LastConnection record{request.selectedInterface,
                                request.connectVia,
                                request.screen,
                                request.initiatedBy,
                                request.server,
                                QString(),
                                false,
                                false};
    dial(std::move(*properties), record, request.completion);
}

void KeelConnector::smartConnect(const KeelConnectRequest& request) const {
    const auto recommended = StoredValues(services_->appPreference.defaults())
                                 .codable<std::shared_ptr<Server>>(connectorKey(AppPreferences::RecommendedServerKey));
    auto server = recommended
                      ? std::make_shared<Server>(recommended->id, recommended->name,
                                                 ServerType::FastestServer, QString(), recommended->features)
                      : std::make_shared<Server>(QString(), QString(), ServerType::FastestServer, QString());
    services_->environment.centerOrDefault().post(connectorKey(KeelNotifications::ConnectionRequestedNotification),
                                                  server);
    if (check(*server, request.checkRunningConnection, request.completion) != Verdict::Dial)
        return;

    KeelProperties properties = KeelProperties::forSmartConnect(services_->keelManager->smartConnectTags(),
                                                                VPNProtocol(VPNProtocol::IPSec).dialName());
    properties.fallback = services_->preservedPreferences.connectToFallback();
    const LastConnection record{request.selectedInterface,
                                request.connectVia,
                                request.screen,
                                request.initiatedBy,
                                server,
                                QString(),
                                false,
                                false};
    dial(std::move(properties), record, request.completion);
}

QString KeelConnector::dialProtocol() const {
    const PreservedPreferences& preferences = services_->preservedPreferences;
    return preferences.automaticProtocol() ? QStringLiteral("Automatic")
                                           : preferences.selectedProtocol().dialName();
}

QString KeelConnector::dedicatedIpProtocol() const {
    const VPNProtocol selected = services_->preservedPreferences.selectedProtocol();
    if (selected == VPNProtocol::IPSec || selected == VPNProtocol::WireGuard) {
        // A dedicated IP is not served over these; IKEv2 is the closest.
        return VPNProtocol(VPNProtocol::IKEv2).dialName();
    }
    return selected.dialName();
}

bool KeelConnector::offersAnotherDataCentre(const Server& location, const QString& leaving) const {
    SwitchServerTargets::Dial next;
    // As propertiesFor() dials: a dedicated IP without the fall-back, which
    // the switch does not ask for.
    if (location.type == ServerType::DedicatedIp) {
        next.protocol = dedicatedIpProtocol();
    } else {
        next.protocol = dialProtocol();
        next.fallback = services_->preservedPreferences.connectToFallback();
    }
    next.leftOut = textList(services_->appPreference.defaults().array(
        connectorKey(AppPreferences::ExcludedIdentifiersForSwitchServerKey)));
    if (!leaving.isEmpty())
        next.leftOut.append(leaving);
    return SwitchServerTargets::anyFor(
        SwitchServerTargets::dataCentres(location, services_->appPreference.countries()), next);
}

std::optional<KeelProperties> KeelConnector::propertiesFor(const KeelConnectRequest& request) const {
    const Server& server = *request.server;
    std::optional<KeelProperties> properties;
    switch (server.type) {
    case ServerType::Country: {
        const QList<KeelCountry> cached = services_->appPreference.countries();
        std::optional<KeelCountry> country;
        if (cached.isEmpty()) {
            country = KeelCountry{server.id, server.name, {}, {}, std::nullopt, {}};
        } else {
            for (const KeelCountry& candidate : cached) {
                if (candidate.iso == server.id) {
                    country = candidate;
                    break;
                }
            }
        }
        if (!country) {
            qCWarning(lcEngine).noquote()
                << "no country" << server.id << "in the stored list: nothing is dialled";
            return std::nullopt;
        }
        properties = KeelProperties::forCountry(*country, dialProtocol());
        break;
    }
    case ServerType::City: {
        const std::optional<KeelCity> city = KeelServerRows::keelCity(server);
        if (!city)
            return std::nullopt;
        properties = KeelProperties::forCity(*city, dialProtocol());
        break;
    }
    case ServerType::DedicatedIp: {
        QList<KeelMultipleDNS> hosts;
        for (const DedicatedIPHost& host : *server.hosts)
            hosts.append(KeelMultipleDNS{host.dns, host.serverProtocol});
        properties = KeelProperties::forDedicatedIp(std::move(hosts), dedicatedIpProtocol());
        properties->fallback = request.dedicatedIpFallback;
        return properties;
    }
    case ServerType::FastestServer:
    case ServerType::Shortcut:
        qCInfo(lcEngine) << "this kind of location is not dialled through connect";
        return std::nullopt;
    }
    if (properties)
        properties->fallback = services_->preservedPreferences.connectToFallback();
    return properties;
}

KeelConnector::Verdict KeelConnector::check(const Server& server, bool checkRunningConnection,
                                            const Completion& completion) const {
    const PreservedPreferences& preferences = services_->preservedPreferences;
    if (preferences.isSystemExtensionRequired()) {
        services_->environment.hooksOrShared().showProtocolInformationSheet();
        return Verdict::Dropped;
    }
    if (!preferences.automaticProtocol())
        activateExtension();

    if (checkRunningConnection) {
        const int status = services_->keelManager->getCurrentVPNStatus();
        if (status == KeelVPNStatus::Connecting || status == KeelVPNStatus::Connected) {
            complete(completion,
                     isLastConnection(server) ? EngineError::sameServer() : EngineError::disconnectFirst());
            return Verdict::Refused;
        }
    }

    const User& user = services_->user;
    if (!user.vpnUsername() && preferences.vpnAccounts().isEmpty()) {
        complete(completion, EngineError::noSubscription());
        return Verdict::Refused;
    }
    switch (user.status()) {
    case User::Status::Expired:
        complete(completion, EngineError::accountExpired());
        return Verdict::Refused;
    case User::Status::Disabled:
        complete(completion, EngineError::accountDisabled());
        return Verdict::Refused;
    default:
        break;
    }
    if (!services_->isReachable()) {
        complete(completion, EngineError::noInternet());
        return Verdict::Refused;
    }
    return Verdict::Dial;
}

bool KeelConnector::isLastConnection(const Server& server) const {
    const std::optional<LastConnection> last = services_->appPreference.lastConnection();
    if (!last || !last->server)
        return false;
    if (server.type == ServerType::DedicatedIp)
        return last->server->ip == server.ip;
    return last->server->name == server.name;
}

void KeelConnector::activateExtension() const {
    const BundleInfo bundle = services_->environment.bundleOrMain();
    QString identifier;
    switch (services_->preservedPreferences.selectedProtocol()) {
    case VPNProtocol::TCP:
    case VPNProtocol::UDP:
        identifier = bundle.value(QString::fromLatin1(BundleInfo::PacketTunnelIdentifierKey));
        break;
    case VPNProtocol::WireGuard:
        identifier = bundle.value(QString::fromLatin1(BundleInfo::WireguardPacketTunnelIdentifierKey));
        break;
    case VPNProtocol::IPSec:
    case VPNProtocol::IKEv2:
        return;
    }
    // An empty name would ask for every extension.
    if (identifier.isEmpty()) {
        qCWarning(lcEngine) << "the bundle names no packet-tunnel extension for the selected protocol";
        return;
    }
    services_->keelManager->activateSystemExtension(identifier);
}

void KeelConnector::dial(KeelProperties properties, const LastConnection& record,
                         Completion completion) const {
    UserDefaults& defaults = services_->appPreference.defaults();
    const QString lastConnectionKey = connectorKey(AppPreferences::LastConnectionKey);
    const QString connectionIdKey = connectorKey(AppPreferences::OnGoingConnectionIdKey);
    const QVariant previousLastConnection = defaults.object(lastConnectionKey);
    const QVariant previousConnectionId = defaults.object(connectionIdKey);

    StoredValues(defaults).setCodable<LastConnection>(record, lastConnectionKey);
    const QString connectionId =
        ConnectionIdGenerator(defaults, services_->environment.clockOrDefault()).storeNew();

    properties.automaticPort = true;
    properties.excludedDataCenters =
        textList(defaults.array(connectorKey(AppPreferences::ExcludedIdentifiersForSwitchServerKey)));
    const QString protocol = properties.protocol;

    auto services = services_;
    services_->keelManager->connect(properties, [services, record, protocol, connectionId,
                                                 previousLastConnection, previousConnectionId,
                                                 completion](std::optional<KeelError> error) {
        if (!error) {
            services->eventTracker.track(AnalyticsEvent::AppConnect,
                                         ConnectionAnalytics::connectProperties(
                                             record, protocol, KeelConnectionDetails{}, connectionId));
            complete(completion, std::nullopt);
            return;
        }
        if (error->code == KeelErrorCode::DialInProgress ||
            error->code == KeelErrorCode::DisconnectInProgress) {
            qCInfo(lcEngine) << "the tunnel is busy; the dial is given up, code" << error->code;
            UserDefaults& store = services->appPreference.defaults();
            const QString idKey = connectorKey(AppPreferences::OnGoingConnectionIdKey);
            // Only this dial's own bookkeeping is taken back.
            if (store.string(idKey) == connectionId) {
                store.set(connectorKey(AppPreferences::LastConnectionKey), previousLastConnection);
                store.set(idKey, previousConnectionId);
            }
            complete(completion, std::nullopt);
            return;
        }
        qCWarning(lcEngine) << "the dial was refused, code" << error->code;
        const EngineError refusal = EngineError::fromSdk(*error);
        services->sentry.capture(refusal.reported());
        complete(completion, refusal);
    });
}
