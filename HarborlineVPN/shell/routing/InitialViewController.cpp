#include "InitialViewController.h"

#include "AccountAlerts.h"
#include "Alert.h"
#include "AppMainViewController.h"
#include "DialogAlertPresenter.h"
#include "Dispatch.h"
#include "MainWindowSize.h"
#include "Networking.h"
#include "PreservedPreferences.h"
#include "ProfileModel.h"
#include "ScreenNotificationNames.h"
#include "SignInAlerts.h"
#include "User.h"
#include "UserAuthentication.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcRouting, "hv.shell.routing", QtInfoMsg)

// What an unfilled routing slot shows: the window's own background.
QWidget* blankPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

void fillDefaults(InitialViewEnvironment& environment) {
    if (!environment.makeModel)
        environment.makeModel = [] { return InitialModel::makeDefault(); };
    if (!environment.activateAccount) {
        environment.activateAccount = [](const VPNAccount& account, std::function<void(const PasswordResult&)> done) {
            auto authentication = UserAuthentication::makeDefault();
            authentication->fetchVPNPassword(
                account.username, std::nullopt, std::nullopt,
                [authentication, account, done](const PasswordResult& fetched) {
                    // A fetched password makes the account the active one
                    // (stored, handed to the SDK, "VPNAccountDidChangeNotification").
                    authentication->handlePasswordResult(fetched, account, done);
                });
        };
    }
    if (!environment.refreshProfile) {
        environment.refreshProfile = [] {
            // The fetch completes (and stores) also after the model has gone.
            ProfileModel profile(Networking::shared(), User(), EventTracker::makeDefault(), PreservedPreferences(),
                                 UserAuthentication::makeDefault());
            profile.fetchUserInfo([](const ApiResult<ProfileResponseModel>&) {});
        };
    }
    if (!environment.alerts)
        environment.alerts = DialogAlertPresenter::shared();
}

} // namespace

InitialViewController::InitialViewController(InitialViewEnvironment environment, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)),
      m_center(m_environment.center ? *m_environment.center : NotificationCenter::defaultCenter()) {
    fillDefaults(m_environment);
    setObjectName(QStringLiteral("initialViewController"));
    setFixedSize(mainWindowSize());
    m_model = m_environment.makeModel();

    const ShellPages& pages = m_environment.pages;
    QWidget* signIn = pages.makeRoutingPage(ShellPages::RoutingPage::SignIn);
    QWidget* update = pages.makeRoutingPage(ShellPages::RoutingPage::Update);
    QWidget* onboarding = pages.makeRoutingPage(ShellPages::RoutingPage::Onboarding);
    Clock& clock = m_environment.clock ? *m_environment.clock : Clock::defaultClock();

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(signIn ? signIn : blankPage("signInPage"));
    m_stack->addWidget(new AppMainViewController(pages, m_environment.main, nullptr, m_center, clock));
    m_stack->addWidget(update ? update : blankPage("updatePage"));
    m_stack->addWidget(onboarding ? onboarding : blankPage("onboardingPage"));
    m_stack->setCurrentIndex(int(Page::SignIn));

    const auto observe = [this](const char* name, NotificationCenter::Handler handler) {
        m_observations.push_back(m_center.addObserver(QString::fromLatin1(name), std::move(handler)));
    };
    observe(ScreenNotificationNames::RemindMeLaterClicked, [this](const Notification&) { remindLaterClicked(); });
    observe(AccountAlerts::ShowVPNAccountsNotification, [this](const Notification&) { switchAccount(); });
    observe(ScreenNotificationNames::ShowOnboardingAuth, [this](const Notification& n) { showOnboarding(n); });
    m_model->setDelegate(this);
}

InitialViewController::~InitialViewController() {
    *m_alive = false;
    m_observations.clear();
    if (m_model)
        m_model->setDelegate(nullptr);
}

InitialViewController::Page InitialViewController::currentPage() const {
    return Page(m_stack->currentIndex());
}

QWidget* InitialViewController::page(Page page) const {
    return m_stack->widget(int(page));
}

AppMainViewController* InitialViewController::mainController() const {
    return qobject_cast<AppMainViewController*>(page(Page::Main));
}

void InitialViewController::select(Page page) {
    m_stack->setCurrentIndex(int(page));
}

void InitialViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_appeared || event->spontaneous())
        return;
    m_appeared = true;
    // The upgrade is told only to a user who let it sign them out.
    const std::weak_ptr<bool> alive = m_alive;
    m_model->checkDataStoreVersion([this, alive] {
        if (!alive.expired())
            apply(StartupRouting::dataStoreChecked(true));
    });
}

void InitialViewController::statusDidChange(const InitialModelStatus& status) {
    std::weak_ptr<bool> alive = m_alive;
    Dispatch::mainAsync([this, alive, status] {
        if (!alive.expired())
            route(status);
    });
}

void InitialViewController::route(const InitialModelStatus& status) {
    StartupRouting::Flags flags;
    flags.showDashboard = m_model->showDashboard();
    // Read only for an offer: reading stores the default, and after a
    // sign-out it would be stored for nobody.
    if (status.kind == InitialModelStatus::Case::UpdateAvailable ||
        status.kind == InitialModelStatus::Case::ForceUpdateAvailable)
        flags.automaticallyCheckForUpdate = PreservedPreferences().automaticallyCheckForUpdate();
    flags.updateOffersPostponed = m_updateOffersPostponed;
    apply(StartupRouting::route(status, currentPage(), flags));
}

void InitialViewController::remindLaterClicked() {
    // For this run only: the stored choice stays the user's.
    m_updateOffersPostponed = true;
    apply(StartupRouting::remindMeLater(User().loggedIn()));
}

void InitialViewController::showOnboarding(const Notification& notification) {
    apply(StartupRouting::showOnboarding(notification));
}

void InitialViewController::switchAccount() {
    apply(StartupRouting::switchAccount(m_model->isConnectingOrConnected()));
}

void InitialViewController::apply(const StartupRouting::Decision& decision,
                                  const std::optional<PasswordResult>& failure) {
    const Alert alert(m_environment.alerts);
    if (decision.dismissAttachedSheet)
        alert.dismissAttachedSheet();
    if (decision.updateFields) {
        const UpdateOffer offer{decision.updateFields->forceUpdate, decision.updateFields->availableVersion,
                                decision.updateFields->releaseNote};
        if (!m_environment.pages.offerUpdate(page(Page::Update), offer))
            qCInfo(lcRouting) << "no update page to take the offer of version" << offer.availableVersion;
    }
    if (decision.page)
        select(*decision.page);
    if (decision.presentAccountPicker)
        presentAccountPicker();
    if (decision.refreshProfile)
        m_environment.refreshProfile();
    if (decision.alert != StartupRouting::AlertKind::None)
        alert.show(StartupRouting::alertFor(decision.alert, failure, alert.environment()));
}

void InitialViewController::presentAccountPicker() {
    if (m_pickerSheet)
        return;
    QWidget* picker = m_environment.pages.makeAccountPicker(*this);
    if (!picker) {
        qCWarning(lcRouting) << "no account picker to switch accounts with";
        return;
    }
    auto* sheet = new QDialog(window(), Qt::Sheet);
    sheet->setObjectName(QStringLiteral("accountPickerSheet"));
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker);
    m_pickerSheet = sheet;
    sheet->show();
}

void InitialViewController::closeAccountPicker() {
    if (m_pickerSheet)
        m_pickerSheet->close();
}

void InitialViewController::didSelect(const VPNAccount& account) {
    closeAccountPicker();
    fetchPassword(account);
}

void InitialViewController::didCancelSelection() {
    closeAccountPicker();
}

void InitialViewController::fetchPassword(const VPNAccount& account) {
    std::weak_ptr<bool> alive = m_alive;
    m_environment.activateAccount(account, [this, alive, account](const PasswordResult& result) {
        if (alive.expired())
            return;
        const StartupRouting::Decision decision = StartupRouting::accountSwitched(result);
        if (decision.alert == StartupRouting::AlertKind::VpnPasswordFailed)
            showVpnPasswordFailed(account, result);
        else
            apply(decision, result); // any other failure says so too
    });
}

void InitialViewController::showVpnPasswordFailed(const VPNAccount& account, const PasswordResult& result) {
    const auto alerts = SignInAlerts::shared();
    if (!alerts) {
        // Without the sign-in alerts the failure still says so.
        StartupRouting::Decision decision;
        decision.alert = StartupRouting::AlertKind::AccountSwitchFailed;
        apply(decision, result);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    alerts->showVpnPasswordFailed(AppScreen::SwitchAccount, SignInFailure(result.error()), [this, alive, account] {
        if (!alive.expired())
            fetchPassword(account);
    });
}
