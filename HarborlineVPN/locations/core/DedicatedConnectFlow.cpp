#include "DedicatedConnectFlow.h"

#include "LocationsLogging.h"

#include <ConnectionAlerts.h>
#include <DialogAlertPresenter.h>
#include <KillDedicatedSessionModel.h>
#include <L10n.h>

DedicatedConnectFlow::DedicatedConnectFlow(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

void DedicatedConnectFlow::present(AlertDescription alert) const {
    const std::shared_ptr<AlertPresenting> presenter =
        m_dependencies.alerts ? m_dependencies.alerts : DialogAlertPresenter::shared();
    presenter->present(std::move(alert));
}

void DedicatedConnectFlow::showError(const char* title, const char* message) const {
    AlertDescription alert;
    alert.title = L10n::text(title);
    alert.message = L10n::text(message);
    present(std::move(alert));
}

void DedicatedConnectFlow::connect(const ServerPtr& server) const {
    if (!server || !m_dependencies.model)
        return;
    if (server->type != KeelDataFetcherTypes::ServerType::DedicatedIp) {
        m_dependencies.model->connect(server, false);
        return;
    }
    if (!server->hosts || server->hosts->isEmpty()) {
        const User user = m_dependencies.user ? m_dependencies.user() : User();
        const auto detail = user.dedicatedIPDetail();
        server->hosts = detail ? detail->hosts : QList<DedicatedIPHost>();
    }
    checkAndConnect(server);
}

void DedicatedConnectFlow::checkAndConnect(const ServerPtr& server) const {
    const PreservedPreferences preference = m_dependencies.model->preference();
    const VPNProtocol protocol = preference.selectedProtocol();
    if (!preference.automaticProtocol() && (protocol == VPNProtocol::IPSec || protocol == VPNProtocol::WireGuard)) {
        const DedicatedConnectFlow self = *this;
        present(ConnectionAlerts().dedicatedProtocolNotSupported(preference,
                                                                  [self, server] { self.requestStatus(server); }));
        return;
    }
    requestStatus(server);
}

void DedicatedConnectFlow::requestStatus(const ServerPtr& server) const {
    const DedicatedConnectFlow self = *this;
    m_dependencies.model->fetchDedicatedIPStatus(
        server->ip, [self, server](const ApiResult<CountriesModel::DedicatedIPStatusModel>& result) {
            if (!result.isSuccess()) {
                qCWarning(lcLocations) << "the dedicated IP's status could not be checked";
                self.showError("dedicated.status.failed.title", "dedicated.status.failed.message");
                return;
            }
            if (!result.value().connected.value_or(false)) {
                self.m_dependencies.model->connect(server, false);
                return;
            }
            self.present(ConnectionAlerts().dedicatedIpInUse([self, server] {
                const KillSession kill = self.m_dependencies.killSession
                                             ? self.m_dependencies.killSession
                                             : KillSession([](std::function<void(const ApiResult<bool>&)> done) {
                                                   KillDedicatedSessionModel().killSession(std::move(done));
                                               });
                kill([self, server](const ApiResult<bool>& killed) {
                    if (!killed.isSuccess()) {
                        qCWarning(lcLocations) << "the other dedicated-IP session could not be ended";
                        self.showError("dedicated.kill.failed.title", "dedicated.kill.failed.message");
                        return;
                    }
                    self.m_dependencies.model->connect(server, false);
                });
            }));
        });
}
