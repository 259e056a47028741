#include "DashboardPages.h"

#include "ScreenPages.h"

#include <ConnectionStateViewController.h>

void registerDashboardPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts) {
    pages.setTabPage(AppMainTab::Dashboard, [alerts]() -> QWidget* {
        ConnectionStateViewController::Dependencies dependencies;
        dependencies.content.alerts = alerts;
        dependencies.content.countries.connector.alerts = alerts;
        dependencies.makeNotifications = makeNotificationsPage;
        return new ConnectionStateViewController(std::move(dependencies));
    });
}
