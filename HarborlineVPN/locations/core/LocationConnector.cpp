#include "LocationConnector.h"

#include "ContentUpdateDelegate.h"
#include "LocationsLogging.h"

#include <AfterTunnelDown.h>
#include <AlertEngine.h>
#include <AlertEnvironment.h>
#include <AppManager.h>
#include <ConnectRefusalAlerts.h>
#include <L10n.h>
#include <KeelAlertEngine.h>

LocationConnector::LocationConnector() : LocationConnector(Dependencies{}) {}

LocationConnector::LocationConnector(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

Keel LocationConnector::keel() const {
    return m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
}

KeelConnectRequest LocationConnector::request(const std::shared_ptr<KeelDataFetcherTypes::Server>& server,
                                              bool fromSearch) {
    KeelConnectRequest request;
    request.server = server;
    request.connectVia = Keel::connectVia(server->type);
    request.selectedInterface = fromSearch ? KeelTypes::SelectedInterface::Search : KeelTypes::SelectedInterface::List;
    request.screen = KeelTypes::SelectedInterfaceScreen::Location;
    request.initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
    request.dedicatedIpFallback = false;
    request.checkRunningConnection = true;
    return request;
}

void LocationConnector::connect(const std::shared_ptr<KeelDataFetcherTypes::Server>& server, bool fromSearch,
                                CountriesModelDelegate* extensionDelegate, AppScreen screen,
                                std::function<void(std::optional<EngineError>)> completion) const {
    if (!server)
        return;
    const PreservedPreferences preference =
        m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences();
    if (preference.isSystemExtensionRequired()) {
        qCInfo(lcLocations) << "connect held: the protocol's system extension is not ready";
        if (extensionDelegate)
            extensionDelegate->systemExtensionRequired();
        return;
    }
    KeelConnectRequest connectRequest = request(server, fromSearch);
    connectRequest.completion = std::move(completion);
    send(std::move(connectRequest), screen, true);
}

void LocationConnector::send(KeelConnectRequest request, AppScreen screen, bool mayRedial) const {
    const Keel engine = keel();
    const LocationConnector self = *this;
    const KeelConnectRequest original = request;
    ConnectRefusalAlerts alerts(AlertEnvironment::shared(), m_dependencies.alerts);
    // A connection over a running tunnel: take the tunnel down, wait until
    // it is down and the kill switch released, then dial once more. A second
    // refusal of the same kind shows its alert.
    alerts.attach(request, screen, [self, engine, original, screen, mayRedial](const EngineError& error) {
        if (!mayRedial || error.code != -1001)
            return false;
        if (engine.keelManager().getCurrentVPNStatus() != AlertEngine::StatusConnected)
            return false;
        qCInfo(lcLocations) << "a tunnel is up: connecting again once it is down";
        auto alertEngine = std::make_shared<KeelAlertEngine>(engine);
        AppManager::shared().lastVPNStateConnected = false;
        NotificationCenter& center =
            self.m_dependencies.center ? *self.m_dependencies.center : NotificationCenter::defaultCenter();
        Clock& clock = self.m_dependencies.clock ? *self.m_dependencies.clock : Clock::defaultClock();
        AfterTunnelDown::start(
            alertEngine,
            [self, original, screen](AfterTunnelDown::Outcome outcome) {
                if (outcome != AfterTunnelDown::Outcome::TunnelDown) {
                    qCWarning(lcLocations) << "the tunnel stayed up: the new connection is not dialled";
                    return;
                }
                self.send(original, screen, false);
            },
            center, clock,
            self.m_dependencies.firewallRelease ? self.m_dependencies.firewallRelease
                                                : AfterTunnelDown::sharedFirewallRelease());
        alertEngine->disconnectVPN();
        return true;
    });
    engine.connect(std::move(request));
}

AlertDescription LocationConnector::systemExtensionAlert(const PreservedPreferences& preference) {
    AlertDescription alert;
    alert.title = L10n::text("wiregurad.beta.information.title");
    alert.message = L10n::format("wiregurad.beta.information.details", {preference.selectedProtocol().name()});
    alert.buttons = QStringList{L10n::text("ok")};
    return alert;
}
