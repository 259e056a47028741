#include "SignOutFlow.h"

#include "Alert.h"
#include "KeelAlertEngine.h"
#include "L10n.h"
#include "Networking.h"
#include "OAuthService.h"
#include "ShellLogging.h"

#include <mutex>

namespace {

std::mutex g_mutex;

SignOutFlow::Environment& sharedEnvironment() {
    static SignOutFlow::Environment environment;
    return environment;
}

} // namespace

SignOutFlow::Environment SignOutFlow::Environment::shared() {
    std::lock_guard lock(g_mutex);
    return sharedEnvironment();
}

void SignOutFlow::Environment::setShared(Environment environment) {
    std::lock_guard lock(g_mutex);
    sharedEnvironment() = std::move(environment);
}

SignOutFlow::SignOutFlow(std::shared_ptr<AlertEngine> engine, User user, ErrorSender sentry,
                         EventTracker eventTracker, std::shared_ptr<OAuthServicing> auth,
                         std::optional<Environment> environment)
    : m_engine(std::move(engine)), m_user(std::move(user)), m_sentry(std::move(sentry)),
      m_eventTracker(std::move(eventTracker)), m_auth(std::move(auth)),
      m_environment(environment.value_or(Environment::shared())) {}

std::shared_ptr<SignOutFlow> SignOutFlow::makeDefault() {
    return std::make_shared<SignOutFlow>(KeelAlertEngine::makeDefault(), User(), ErrorSender(),
                                         EventTracker::makeDefault(), OAuthService::shared());
}

void SignOutFlow::closePreferencesWindows() {
    if (const auto close = Environment::shared().closePreferencesWindows)
        close();
}

AlertDescription SignOutFlow::connectedQuestion(std::function<void(bool disconnect)> answer) {
    AlertDescription alert;
    alert.style = AlertStyle::Warning;
    alert.title = L10n::text("logout.connected.alert.title");
    alert.message = L10n::text("logout.connected.alert.message");
    alert.buttons = {L10n::text("logout.connected.alert.primary.button"),
                     L10n::text("logout.connected.alert.secondary.button")};
    alert.answer = [answer = std::move(answer)](int response) {
        if (answer)
            answer(response == AlertDescription::FirstButton);
    };
    return alert;
}

void SignOutFlow::logoutAskingIfConnected(Completion completion) {
    if (m_environment.closePreferencesWindows)
        m_environment.closePreferencesWindows();
    const int status = m_engine->vpnStatus();
    if (status != AlertEngine::StatusConnecting && status != AlertEngine::StatusConnected) {
        performLogout();
        finish(completion, true);
        return;
    }
    const std::shared_ptr<SignOutFlow> self = shared_from_this();
    AlertDescription question = connectedQuestion([self, completion](bool disconnect) {
        if (!disconnect) {
            qCInfo(lcShell) << "sign-out declined while connected";
            self->finish(completion, false);
            return;
        }
        self->disconnectThenLogOut(completion);
    });
    Alert(m_environment.presenter).show(std::move(question));
}

void SignOutFlow::disconnectThenLogOut(Completion completion) {
    NotificationCenter& center = m_environment.center ? *m_environment.center : NotificationCenter::defaultCenter();
    Clock& clock = m_environment.clock ? *m_environment.clock : Clock::defaultClock();
    AfterTunnelDown::FirewallRelease release =
        m_environment.releaseKillSwitch ? m_environment.releaseKillSwitch : AfterTunnelDown::sharedFirewallRelease();
    const std::shared_ptr<SignOutFlow> self = shared_from_this();
    // Watch before asking: the state may arrive at once.
    m_wait = AfterTunnelDown::start(
        m_engine,
        [self, completion](AfterTunnelDown::Outcome outcome) {
            self->m_wait.reset();
            if (outcome == AfterTunnelDown::Outcome::StillUp)
                qCWarning(lcShell) << "signing out although the tunnel did not go down in time";
            self->performLogout();
            self->finish(completion, true);
        },
        center, clock, std::move(release));
    m_engine->disconnectVPN();
    (m_environment.appManager ? *m_environment.appManager : AppManager::shared()).lastVPNStateConnected = false;
}

void SignOutFlow::performLogout() {
    qCInfo(lcShell) << "signing out";
    // Before the sign-in change is posted: what the sign-out itself raises
    // after it stays.
    if (QWidget* window = m_environment.mainWindow ? m_environment.mainWindow() : nullptr)
        Alert(m_environment.presenter).dismissSheetsAttachedTo(window);
    if (m_auth)
        m_auth->logout();
    m_user.clear();
    m_sentry.setUser(std::nullopt);
    m_eventTracker.mixpanel().reset(nullptr);
    m_eventTracker.mixpanel().clearSuperProperties();
    if (m_environment.removeDeliveredNotifications)
        m_environment.removeDeliveredNotifications();
}

void SignOutFlow::finish(const Completion& completion, bool signedOut) {
    if (completion)
        completion(signedOut);
}

void SignOutFlow::signOutWhenSessionExpires(Networking& networking,
                                            std::function<std::shared_ptr<SignOutFlow>()> makeFlow) {
    networking.setSessionExpiredHandler([makeFlow = std::move(makeFlow)] {
        qCInfo(lcShell) << "the session has expired: signing out";
        (makeFlow ? makeFlow() : makeDefault())->logoutAskingIfConnected();
    });
}
