#include "DashboardPages.h"

#include "ScreenPages.h"

#include <ConnectionStateViewController.h>

void registerDashboardPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts,
                            std::function<bool()> hasNotificationCentre) {
    pages.setTabPage(AppMainTab::Dashboard, [alerts, hasNotificationCentre]() -> QWidget* {
        ConnectionStateViewController::Dependencies dependencies;
        dependencies.content.alerts = alerts;
        dependencies.content.countries.connector.alerts = alerts;
        if (hasNotificationCentre && hasNotificationCentre())
            dependencies.makeNotifications = makeNotificationsPage;
        return new ConnectionStateViewController(std::move(dependencies));
    });
}
