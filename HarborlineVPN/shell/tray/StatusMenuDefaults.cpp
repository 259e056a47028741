#include "StatusMenuDefaults.h"

#include <ServiceSites.h>

#include <AccountAlerts.h>
#include <AccountCheck.h>
#include <Alert.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <AppManager.h>
#include <AppPreferences.h>
#include <ConnectRefusalAlerts.h>
#include <Keel.h>
#include <ManualUpdateCheck.h>
#include <StoredValues.h>
#include <WebLinkHosts.h>


StatusMenuModel::Environment makeStatusMenuEnvironment(std::shared_ptr<AlertPresenting> alerts) {
    StatusMenuModel::Environment env;
    env.vpnStatus = [] { return Keel::makeDefault().keelManager().getCurrentVPNStatus(); };
    env.checkUserCanConnect = [alerts] { return AccountCheck(alerts).checkUserCanConnect(); };
    env.recommendedServer = [] {
        return StoredValues(AppPreferences().defaults())
            .codable<StatusMenuModel::ServerPtr>(QString::fromLatin1(AppPreferences::RecommendedServerKey));
    };
    env.connect = [alerts](KeelConnectRequest request) {
        ConnectRefusalAlerts(AlertEnvironment::shared(), alerts).attach(request, AppScreen::Dashboard);
        Keel::makeDefault().connect(std::move(request));
    };
    env.cancelVPN = [] { Keel::makeDefault().keelManager().cancelVPN(); };
    env.disconnectVPN = [] { Keel::makeDefault().keelManager().disconnectVPN(); };
    env.fetchRecommendedLocation = [] {
        const Keel keel = Keel::makeDefault();
        if (keel.keelManager().getCurrentVPNStatus() == 3)
            return;
        keel.keelManager().getRecommendedLocation(
            [keel](const KeelLocation& location) { keel.handleRecommendedLocation(location); },
            [keel](const KeelError& error) { keel.handleRecommendedLocationError(error); });
    };
    env.forgetConnectedState = [] { AppManager::shared().lastVPNStateConnected = false; };
    env.openUrl = [](const QUrl& url) { AlertEnvironment::shared().open(url); };
    env.withAppQueryItems = appendingAppQueryItems;
    env.checkForUpdate = [alerts] { ManualUpdateCheck(ManualUpdateCheck::Environment::makeDefault(alerts)).run(); };
    env.logout = [alerts] {
        const Alert alert(alerts);
        alert.dismissAttachedSheet();
        alert.show(AccountAlerts().logoutConfirmation());
    };
    env.website = WebLinks::Hosts::fromBundle().website;
    env.liveChat = ServiceSites::fromBundle().origin(ServiceSites::Site::LiveChat);
    return env;
}
