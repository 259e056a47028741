#include "DashboardPages.h"

#include <ConnectionStateViewController.h>

void registerDashboardPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts) {
    pages.setTabPage(AppMainTab::Dashboard, [alerts]() -> QWidget* {
        ConnectionStateViewController::Dependencies dependencies;
        dependencies.content.alerts = alerts;
        dependencies.content.countries.connector.alerts = alerts;
        return new ConnectionStateViewController(std::move(dependencies));
    });
}
