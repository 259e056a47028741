#include "LocationPages.h"

#include <DedicatedViewController.h>
#include <ExploreTabViewController.h>

void registerLocationPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts) {
    pages.setTabPage(AppMainTab::Locations, [alerts]() -> QWidget* {
        ExploreTabViewController::Dependencies dependencies;
        dependencies.countries.alerts = alerts;
        dependencies.countries.model.connector.alerts = alerts;
        dependencies.cities.alerts = alerts;
        dependencies.cities.model.connector.alerts = alerts;
        return new ExploreTabViewController(nullptr, std::move(dependencies));
    });
    pages.setTabPage(AppMainTab::Dedicated, [alerts]() -> QWidget* {
        DedicatedViewController::Dependencies dependencies;
        dependencies.alerts = alerts;
        dependencies.model.connector.alerts = alerts;
        return new DedicatedViewController(nullptr, std::move(dependencies));
    });
}
