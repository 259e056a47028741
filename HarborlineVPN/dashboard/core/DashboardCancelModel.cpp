#include "DashboardCancelModel.h"

#include <AppManager.h>
#include <ConnectionAlerts.h>
#include <DialogAlertPresenter.h>
#include <FirewallManager.h>
#include <KeelAlertEngine.h>

DashboardCancelModel::DashboardCancelModel(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

void DashboardCancelModel::cancel(std::function<void()> answered) const {
    auto onAnswer = [dependencies = m_dependencies, answered = std::move(answered)](bool killSwitchOn) {
        if (answered)
            answered();
        const Keel keel = dependencies.makeKeel ? dependencies.makeKeel() : Keel::makeDefault();
        if (!killSwitchOn) {
            keel.keelManager().cancelVPN();
            AppManager::shared().lastVPNStateConnected = false;
            return;
        }
        AlertDescription alert = ConnectionAlerts().vpnCancel(
            std::make_shared<KeelAlertEngine>(keel),
            dependencies.eventTracker ? *dependencies.eventTracker : EventTracker::makeDefault());
        if (dependencies.alerts)
            dependencies.alerts->present(std::move(alert));
        else
            DialogAlertPresenter::shared()->present(std::move(alert));
    };
    if (m_dependencies.firewallEnabled)
        m_dependencies.firewallEnabled(std::move(onAnswer));
    else
        FirewallManager::shared().isAnyFirewallEnabled(std::move(onAnswer));
}
