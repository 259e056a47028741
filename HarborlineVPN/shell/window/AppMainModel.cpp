#include "AppMainModel.h"

#include "AppPreferences.h"
#include "ExtensionManager.h"
#include "Keel.h"
#include "KeelConnectionInfo.h"
#include "PageRouting.h"
#include "PreservedPreferences.h"
#include "ShellWindowLogging.h"
#include "SignInAlerts.h"
#include "SystemExtensionStatus.h"
#include "User.h"
#include "UserAuthentication.h"

AppMainModel::AppMainModel(AppMainEnvironment environment, UserDefaults& defaults, NotificationCenter& center,
                           BundleInfo bundle, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)), m_defaults(defaults), m_center(center),
      m_bundle(std::move(bundle)) {
    if (!m_environment.activateExtension) {
        m_environment.activateExtension = [](const QString& identifier) {
            ExtensionManager::shared()->activate(identifier);
        };
    }
    if (!m_environment.makeAuthentication)
        m_environment.makeAuthentication = [] { return UserAuthentication::makeDefault(); };
    if (!m_environment.makeTracker)
        m_environment.makeTracker = [] { return EventTracker::makeDefault(); };

    m_observations.push_back(m_center.addObserver(QString::fromLatin1(User::LoggedInChangedNotification),
                                                  [this](const Notification& n) {
                                                      if (const bool* loggedIn = n.objectAs<bool>())
                                                          loginChanged(*loggedIn);
                                                  }));
    m_observations.push_back(m_center.addObserver(QString::fromLatin1(Keel::VPNStateNotification),
                                                  [this](const Notification& n) {
                                                      if (const auto* info = n.objectAs<KeelConnectionInfo>())
                                                          stateChanged(*info);
                                                  }));
}

AppMainModel::~AppMainModel() {
    *m_alive = false;
}

void AppMainModel::appeared() {
    createStatusMenu();
    runMigrationCheck();
    activateExtensions();
}

void AppMainModel::createStatusMenu() {
    if (m_hasStatusMenu)
        return;
    m_hasStatusMenu = true;
    if (m_environment.createStatusMenu)
        m_environment.createStatusMenu();
}

void AppMainModel::activateExtensions() {
    // An absent or unknown stored status is not ready: a fresh installation
    // asks for both extensions on the first appearance.
    const std::pair<const char*, const char*> extensions[] = {
        {AppPreferences::OpenVPNSystemExtensionStatusKey, BundleInfo::PacketTunnelIdentifierKey},
        {AppPreferences::WgSystemExtensionStatusKey, BundleInfo::WireguardPacketTunnelIdentifierKey},
    };
    for (const auto& [statusKey, identifierKey] : extensions) {
        const auto status = systemExtensionStatusFromRawValue(m_defaults.integer(QString::fromLatin1(statusKey)));
        if (status == SystemExtensionStatus::activated)
            continue;
        const QString identifier = m_bundle.value(QString::fromLatin1(identifierKey));
        if (identifier.isEmpty()) {
            qCWarning(lcShellWindow) << "no system extension is named by" << identifierKey;
            continue;
        }
        m_environment.activateExtension(identifier);
    }
}

void AppMainModel::runMigrationCheck() {
    User user(m_defaults);
    if (!user.isUserNotMigratedToEmail() || m_migrationCheckRunning)
        return;
    const auto username = user.vpnUsername();
    if (!username && PreservedPreferences(m_defaults, user, m_center).vpnAccounts().isEmpty())
        return;

    m_migrationCheckRunning = true;
    auto authentication = m_environment.makeAuthentication();
    std::weak_ptr<bool> alive = m_alive;
    authentication->fetchVPNPassword(
        username.value_or(QString()), std::nullopt, std::nullopt,
        [this, alive, authentication](const PasswordResult& result) {
            if (alive.expired())
                return;
            m_migrationCheckRunning = false;
            const auto outcome = UserAuthentication::completePasswordFetch(result);
            User user(m_defaults);
            if (outcome.is<ShouldMigrateToEmailCase::ShouldMigrateToEmail>()) {
                auto alerts = SignInAlerts::shared();
                if (!alerts) {
                    qCWarning(lcShellWindow) << "no sign-in alerts to ask for the move to e-mail sign-in";
                    return;
                }
                alerts->showMigrationConsentFailed(AppScreen::Dashboard, [this, alive, authentication](bool loggedOut) {
                    if (!alive.expired() && !loggedOut)
                        migrate(authentication);
                });
            } else if (outcome.is<ShouldMigrateToEmailCase::AlreadyMigratedToEmail>()) {
                user.setUserNotMigratedToEmail(false);
            } else {
                // Asked again on the next appearance.
                user.setUserNotMigratedToEmail(true);
            }
        });
}

void AppMainModel::migrate(const std::shared_ptr<UserAuthentication>& authentication) {
    std::weak_ptr<bool> alive = m_alive;
    authentication->migrateToEmail([this, alive, authentication](const MigrateToEmailOutcome& outcome) {
        if (alive.expired())
            return;
        User user(m_defaults);
        if (outcome.is<MigrateToEmailOutcome::PasswordRefetched>()) {
            user.setUserNotMigratedToEmail(false);
            authentication->showMigrationCompleteNotification();
        } else if (outcome.is<MigrateToEmailOutcome::NoMatchingAccount>()) {
            user.setUserNotMigratedToEmail(false);
        } else {
            user.setUserNotMigratedToEmail(true);
        }
    });
}

void AppMainModel::loginChanged(bool loggedIn) {
    if (!loggedIn) {
        emit selectTab(AppMainTab::Dashboard);
        emit showFirstScreens(PageRouting::afterSignOut());
        if (m_hasStatusMenu) {
            m_hasStatusMenu = false;
            if (m_environment.dropStatusMenu)
                m_environment.dropStatusMenu();
        }
        return;
    }
    createStatusMenu();
    PreservedPreferences preferences(m_defaults, User(m_defaults), m_center);
    if (!preferences.isFirstLogin()) {
        emit selectTab(AppMainTab::Dashboard);
        return;
    }
    const TestGroup group = preferences.userTestGroup();
    emit selectTab(group == TestGroup::GroupB ? AppMainTab::Locations : AppMainTab::Dashboard);
    m_environment.makeTracker().track(AnalyticsEvent::AppTestActivationTime,
                                      QVariantMap{{QStringLiteral("user_type"), rawValue(group)}});
}

void AppMainModel::stateChanged(const KeelConnectionInfo& info) {
    if (info.state == KeelConnectionState::Connecting)
        emit selectTab(AppMainTab::Dashboard);
}
