#include "ShellPagesOfUpdates.h"

#include <AboutViewController.h>
#include <UpdateViewController.h>

void registerUpdateAndAboutPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts,
                                 std::function<void()> quit) {
    pages.setUpdatePage(
        [alerts, quit]() -> QWidget* {
            UpdateModel::Environment environment = UpdateModel::Environment::makeDefault(alerts);
            environment.terminate = quit;
            return new UpdateViewController(std::move(environment));
        },
        [](QWidget* page, const UpdateOffer& offer) {
            auto* update = qobject_cast<UpdateViewController*>(page);
            if (!update)
                return;
            update->model().setForceUpdate(offer.forceUpdate);
            update->model().setAvailableVersion(offer.availableVersion);
            if (offer.releaseNote)
                update->model().setReleaseNote(*offer.releaseNote);
        });
    pages.setTabPage(AppMainTab::About, [alerts]() -> QWidget* {
        return new AboutViewController(AboutModel::Environment::makeDefault(alerts));
    });
}
