#include "ConnectionDetailModel.h"

#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <AppMainTab.h>
#include <ConnectionAlerts.h>
#include <DialogAlertPresenter.h>
#include <L10n.h>
#include <Networking.h>
#include <ShellNavigation.h>
#include <WebLinks.h>

#include <QLocale>
#include <QThread>
#include <QUrlQuery>

namespace {

QString onOff(bool on) {
    return L10n::text(on ? "connection.details.on" : "connection.details.off");
}

QString addonName(ConnectionDetailModel::Addon addon) {
    return addon == ConnectionDetailModel::Addon::DedicatedIp ? QStringLiteral("Dedicated IP")
                                                               : QStringLiteral("Port Forwarding");
}

} // namespace

ConnectionDetailModel::ConnectionDetailModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {
    m_observations.push_back(center().addObserver(
        QString::fromLatin1(Keel::TransmittedPacketsNotification), [this](const Notification& n) {
            if (const auto* transmission = n.objectAs<KeelDataTransmission>())
                onMain([this, copy = *transmission] { dataTransmitted(copy); });
        }));
    m_observations.push_back(
        center().addObserver(QString::fromLatin1(Keel::VPNStateNotification), [this](const Notification& n) {
            const auto* info = n.objectAs<KeelConnectionInfo>();
            if (info && info->state == KeelConnectionState::Connected)
                onMain([this, copy = *info] { refreshAttributes(copy); });
        }));
}

PreservedPreferences ConnectionDetailModel::preference() const {
    return m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences();
}

AppPreferences ConnectionDetailModel::appPreferences() const {
    return m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences();
}

User ConnectionDetailModel::user() const {
    return m_dependencies.user ? m_dependencies.user() : User();
}

EventTracker ConnectionDetailModel::tracker() const {
    return m_dependencies.eventTracker ? *m_dependencies.eventTracker : EventTracker::makeDefault();
}

NotificationCenter& ConnectionDetailModel::center() const {
    return m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter();
}

void ConnectionDetailModel::onMain(std::function<void()> work) {
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void ConnectionDetailModel::viewDidLoad() {
    const Keel engine = m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
    refreshAttributes(engine.connectionInfo());
    fetchPortForwarding();
}

// --- traffic ---------------------------------------------------------------------

std::pair<QString, QString> ConnectionDetailModel::byteText(quint64 count) {
    const Keel::ByteCount formatted = Keel::formatByteCount(count);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(formatted.value, 'f', 2);
    // At most two decimals, and none that are zero.
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return {text.isEmpty() ? QStringLiteral("0") : text, Keel::unitName(formatted.unit)};
}

void ConnectionDetailModel::dataTransmitted(const KeelDataTransmission& transmission) {
    // Each side shows its own count and unit: a quiet download does not
    // hold back the upload's figure.
    std::tie(m_dataIn, m_dataInUnit) = byteText(transmission.bitsIn);
    std::tie(m_dataOut, m_dataOutUnit) = byteText(transmission.bitsOut);
    emit trafficChanged();
}

// --- attributes ------------------------------------------------------------------

ConnectionDetailModel::Attributes ConnectionDetailModel::attributesFor(const KeelConnectionInfo& info,
                                                                       const PreservedPreferences& preference,
                                                                       const AppPreferences& appPreferences) {
    Attributes attributes;
    QString dialed = info.dialedProtocol.value_or(info.selectedProtocol.value_or(QString()));
    if (dialed.isEmpty())
        dialed = preference.selectedProtocol().name();
    // The SDK's dial names as the settings name them; OpenVPN keeps its
    // transport ("OpenVPN - UDP").
    if (dialed.contains(QLatin1String("IKE")))
        dialed = QStringLiteral("IKEv2");
    else if (dialed.contains(QLatin1String("IPS")))
        dialed = QStringLiteral("IPSec");
    attributes.dialedProtocol = dialed;
    attributes.iksOn = preference.enableIKS();
    attributes.iksStatus = onOff(attributes.iksOn);
    const std::optional<LastConnection> last = appPreferences.lastConnection();
    const auto server = last ? last->server : nullptr;
    attributes.p2pOn = server && server->p2p;
    attributes.p2pStatus = L10n::text(attributes.p2pOn ? "yes" : "no");
    attributes.quantumResistantStatus = onOff(info.isQuantumResistant);
    attributes.obfuscationStatus = onOff(info.isObfuscated);
    attributes.isDedicatedConnection = server && server->type == KeelDataFetcherTypes::ServerType::DedicatedIp;
    attributes.ipType =
        L10n::text(attributes.isDedicatedConnection ? "connection.details.ip.dedicated" : "connection.details.ip.shared");
    return attributes;
}

void ConnectionDetailModel::refreshAttributes(const KeelConnectionInfo& info) {
    const Attributes attributes = attributesFor(info, preference(), appPreferences());
    if (attributes == m_attributes)
        return;
    m_attributes = attributes;
    emit attributesChanged();
}

// --- port forwarding ---------------------------------------------------------------

void ConnectionDetailModel::fetchPortForwarding() {
    m_loading = true;
    emit portForwardingChanged();
    const User account = user();
    if (account.isUserNotMigratedToFA()) {
        // Port forwarding is for accounts on the new sign-in: say so instead
        // of reporting a failure that never happened.
        m_portForwardingStatus = L10n::text("connection.details.port.forwarding.not.available");
        m_portForwardingUpdated = true;
        m_loading = false;
        emit portForwardingChanged();
        return;
    }
    const QVariantMap parameters{{QStringLiteral("username"), account.vpnUsername().value_or(QString())},
                                 {QStringLiteral("uuid"), account.uuid().value_or(QString())},
                                 {QStringLiteral("addon_status"), QStringLiteral("port_forwarding")}};
    auto done = [this, alive = std::weak_ptr<bool>(m_alive)](const ApiResult<PortForwardingResponseModel>& result) {
        if (!alive.lock())
            return;
        onMain([this, result] { handlePortForwardingReply(result); });
    };
    if (m_dependencies.portForwarding) {
        m_dependencies.portForwarding(parameters, std::move(done));
        return;
    }
    Networking::shared().get<PortForwardingResponseModel>(Endpoint::PortForwarding, parameters, std::move(done));
}

void ConnectionDetailModel::retry() {
    tracker().track(AnalyticsEvent::AppClickRetryFirewallPolicies);
    fetchPortForwarding();
}

PortForwardingDisplay ConnectionDetailModel::displayFor(const ApiResult<PortForwardingResponseModel>& result) {
    using Kind = PortForwardingDisplay::Kind;
    if (!result.isSuccess())
        return {result.error().code < 0 ? Kind::NotShown : Kind::FailedToLoad, {}};
    const PortForwardingResponseModel& reply = result.value();
    if (reply.status != PortForwardingResponseModel::Status::Active)
        return {Kind::FailedToLoad, {}};
    if (reply.allOpened)
        return {Kind::AllOpened, {}};
    if (reply.allBlocked)
        return {Kind::AllBlocked, {}};
    return {Kind::Ports, reply.enabledPorts};
}

void ConnectionDetailModel::handlePortForwardingReply(const ApiResult<PortForwardingResponseModel>& result) {
    if (result.isSuccess()) {
        tracker().track(AnalyticsEvent::AppViewFirewallPolicies);
    } else {
        tracker().track(AnalyticsEvent::AppFailGetFirewallPolicies,
                        QVariantMap{{QStringLiteral("reason"), result.error().localizedDescription},
                                    {QStringLiteral("api_error_code"), result.error().code}});
    }
    applyDisplay(displayFor(result));
}

void ConnectionDetailModel::applyDisplay(const PortForwardingDisplay& display) {
    using Kind = PortForwardingDisplay::Kind;
    m_loading = false;
    m_portForwardingUpdated = display.kind != Kind::NotShown;
    switch (display.kind) {
    case Kind::AllOpened:
        m_portForwardingStatus = L10n::text("connection.details.port.forwarding.all.opened");
        break;
    case Kind::AllBlocked:
        m_portForwardingStatus = L10n::text("connection.details.port.forwarding.all.blocked");
        break;
    case Kind::FailedToLoad:
        m_portForwardingStatus = L10n::text("connection.details.port.forwarding.failed.to.load");
        break;
    case Kind::Ports:
        m_portForwardingStatus = display.ports;
        break;
    case Kind::NotShown:
        break;
    }
    emit portForwardingChanged();
}

// --- buy buttons ---------------------------------------------------------------------

bool ConnectionDetailModel::hasPortForwardingAddon() const {
    if (!preference().isB2C())
        return false;
    for (const ActiveAddon& addon : user().activeAddons()) {
        if (addon.slug.contains(QLatin1String("port_forwarding")))
            return true;
    }
    return false;
}

QUrl ConnectionDetailModel::addonLink(int kind) const {
    const std::optional<QUrl> page = WebLinks::address(kind);
    if (!page)
        return {};
    const User account = user();
    return account.signedWebURL(*page, account.vpnUsername(), account.uuid(), account.loginMethod(), QString());
}

QUrl ConnectionDetailModel::addonDetailsURL(Addon addon) {
    QUrl page = WebLinks::address(addon == Addon::DedicatedIp ? 42 : 43).value_or(QUrl());
    return appendingAppQueryItems(page);
}

void ConnectionDetailModel::trackAddon(AnalyticsEvent event, Addon addon) const {
    tracker().track(event, QVariantMap{{QStringLiteral("selected_interface_screen"), QStringLiteral("Dashboard")},
                                       {QStringLiteral("selected_interface"), QStringLiteral("connection_details")},
                                       {QStringLiteral("addon"), addonName(addon)}});
}

void ConnectionDetailModel::open(const QUrl& url) const {
    if (url.isEmpty())
        return;
    if (m_dependencies.openUrl)
        m_dependencies.openUrl(url);
    else
        AlertEnvironment::shared().open(url);
}

std::optional<QUrl> ConnectionDetailModel::buyDedicatedIp() {
    if (preference().dedicatedServer()) {
        (m_dependencies.alerts ? m_dependencies.alerts : DialogAlertPresenter::shared())
            ->present(ConnectionAlerts().dedicatedIpDetails());
        return std::nullopt;
    }
    trackAddon(AnalyticsEvent::AppClickAddonDetails, Addon::DedicatedIp);
    return addonDetailsURL(Addon::DedicatedIp);
}

std::optional<QUrl> ConnectionDetailModel::buyPortForwarding() {
    if (hasPortForwardingAddon()) {
        trackAddon(AnalyticsEvent::AppClickAddon, Addon::PortForwarding);
        open(addonLink(40));
        return std::nullopt;
    }
    trackAddon(AnalyticsEvent::AppClickAddonDetails, Addon::PortForwarding);
    return addonDetailsURL(Addon::PortForwarding);
}

void ConnectionDetailModel::addonSheetEnded(Addon addon, int code) {
    if (code != 1)
        return;
    trackAddon(AnalyticsEvent::AppClickAddon, addon);
    open(addonLink(addon == Addon::DedicatedIp ? 39 : 41));
}

void ConnectionDetailModel::showPreferencesScreen() const {
    preference().setIsFromDetail(true);
    ShellNavigation::show(AppMainTab::Prefences, center());
}
