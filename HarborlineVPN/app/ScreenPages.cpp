#include "ScreenPages.h"

#include <BackendHosts.h>
#include <BundleInfo.h>
#include <LoginViewController.h>
#include <NotificationsController.h>
#include <OnboardingAuthLoginVC.h>
#include <AddonDialog.h>
#include <ProfileViewController.h>
#include <ReferFriendViewController.h>
#include <SignInConfiguration.h>
#include <SetupDevicesController.h>
#include <SupportViewController1.h>
#include <SwitchAccountViewController.h>
#include <WebEngineModule.h>

#include <QFile>

namespace {

// A development build trusts the local back end's authority (HV_API_CA_FILE)
// in its web pages too; a production build only the system's.
QByteArray developmentAuthorities() {
    const BundleInfo& bundle = BundleInfo::main();
    if (bundle.value(QString::fromLatin1(BundleInfo::BuildEnvironmentKey)) != QLatin1String("development"))
        return {};
    QFile file(qEnvironmentVariable(BackendHosts::CaFileVariable));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

void registerScreenPages(ShellPages& pages, std::shared_ptr<AlertPresenting> alerts) {
    // The web engine is loaded with the first web view made, not before.
    if (!WebViewFactory::hasMaker())
        WebEngineModule::install(WebEngineModule::pathsBesideProgram(QStringLiteral(HV_WEBENGINE_FROM_PROGRAM)),
                                 {QString::fromLatin1(SignInConfiguration::CallbackScheme)}, developmentAuthorities());

    pages.setRoutingPage(ShellPages::RoutingPage::SignIn, [alerts]() -> QWidget* {
        LoginViewEnvironment environment;
        environment.alerts = alerts;
        return new LoginViewController(std::move(environment));
    });
    pages.setRoutingPage(ShellPages::RoutingPage::Onboarding, [alerts]() -> QWidget* {
        LoginViewEnvironment environment;
        environment.alerts = alerts;
        return new OnboardingAuthLoginVC(std::move(environment));
    });
    pages.setTabPage(AppMainTab::Profile,
                     [alerts]() -> QWidget* {
                         ProfileViewEnvironment environment;
                         environment.openAddonSheet = [](const QUrl& url, QWidget* anchor, const WebHostPolicy& hosts,
                                                         std::function<void(int)> ended) -> QWidget* {
                             return AddonDialog::beginSheet(url, anchor, hosts, std::move(ended));
                         };
                         return new ProfileViewController(std::move(environment), alerts);
                     });
    pages.setTabPage(AppMainTab::SetupOtherDevices, []() -> QWidget* { return new SetupDevicesController; });
    pages.setTabPage(AppMainTab::Support1, [alerts]() -> QWidget* {
        SupportViewEnvironment environment;
        environment.alerts = alerts;
        return new SupportViewController1(std::move(environment));
    });
    pages.setTabPage(AppMainTab::ReferFriend, []() -> QWidget* { return new ReferFriendViewController; });
    pages.setAccountPicker([](AccountSelectionDelegate& delegate) -> QWidget* {
        return new SwitchAccountViewController(&delegate);
    });
}

QWidget* makeNotificationsPage(std::function<void()> back) {
    auto* page = new NotificationsController;
    QObject::connect(page, &NotificationsController::backRequested, page, std::move(back));
    return page;
}
