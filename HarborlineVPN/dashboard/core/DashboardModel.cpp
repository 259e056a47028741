#include "DashboardModel.h"

#include <AccountAlerts.h>
#include <AnalyticsEvent.h>
#include <AppLinks.h>
#include <AppManager.h>
#include <AppMainTab.h>
#include <DialogAlertPresenter.h>
#include <FirewallManager.h>
#include <L10n.h>
#include <Networking.h>
#include <ScreenNotificationNames.h>
#include <ShellNavigation.h>
#include <StoredValues.h>
#include <User.h>
#include <UserAuthentication.h>

#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcDashboard, "hv.dashboard")

constexpr const char* ShowNotificationName = "ShowNotification";

} // namespace

DashboardModel::DashboardModel(QObject* parent) : DashboardModel(Dependencies{}, parent) {}

DashboardModel::DashboardModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_center(m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter()),
      m_clock(m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock()) {
    if (!m_dependencies.connectedLocation) {
        m_dependencies.connectedLocation = std::make_shared<ConnectedLocationSource>(
            ConnectedLocationSource::Dependencies{m_dependencies.makeKeel, m_dependencies.appPreferences});
    }
    observe();
}

DashboardModel::~DashboardModel() {
    *m_alive = false;
}

Keel DashboardModel::keel() const {
    return m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
}

PreservedPreferences DashboardModel::preference() const {
    return m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences();
}

AppPreferences DashboardModel::appPreferences() const {
    return m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences();
}

EventTracker DashboardModel::tracker() const {
    return m_dependencies.eventTracker ? *m_dependencies.eventTracker : EventTracker::makeDefault();
}

void DashboardModel::observe() {
    auto on = [this](const char* name, NotificationCenter::Handler handler) {
        m_observers.observe(name, std::move(handler));
    };
    on(Keel::VPNStateNotification, [this](const Notification& n) {
        if (const auto* info = n.objectAs<Keel::ConnectionInfo>())
            apply(*info, n.userInfo);
    });
    on(Keel::SDKInitializedNotification, [this](const Notification&) {
        followEngine();
        if (keel().keelManager().getCurrentVPNStatus() == 3)
            emit detailScreenRequested();
    });
    on(AppPreferences::HarborlineVPNPreferencesNotification, [this](const Notification&) { syncButton(); });
    on(Keel::ConnectionRequestedNotification, [this](const Notification& n) {
        const auto* server = n.objectAs<std::shared_ptr<KeelDataFetcher::Server>>();
        m_requestedServer = server ? *server : nullptr;
    });
    on(Keel::RecommendedServerUpdatedNotification, [this](const Notification&) {
        // A new recommendation shows at once while nothing is connected.
        if (m_view.shownState != KeelConnectionState::Disconnected)
            return;
        const DashboardReducer::ServerPtr recommended = inputs().recommendedServer;
        m_view.locationName = DashboardReducer::recommendedName(recommended);
        m_view.locationCode = recommended ? recommended->code : QString();
        emit viewChanged();
    });
    on(Keel::FetchIPNotification, [this](const Notification& n) {
        const QVariant ip = n.userInfo.value(QStringLiteral("ip"));
        m_view.subtitle = ip.typeId() == QMetaType::QString ? ip.toString() : QStringLiteral("Fetching...");
        emit viewChanged();
    });
    on(Networking::ReachabilityChangedNotification, [this](const Notification& n) { reachabilityChanged(n); });
    on(User::LoggedInChangedNotification, [this](const Notification& n) {
        const bool* loggedIn = n.objectAs<bool>();
        if (loggedIn && !*loggedIn)
            hideBar();
    });
    on(UserAuthentication::VPNAccountDidChangeNotification, [this](const Notification&) { hideBar(); });
}

DashboardReducer::Inputs DashboardModel::inputs() const {
    DashboardReducer::Inputs in;
    const AppPreferences app = appPreferences();
    const PreservedPreferences preserved = preference();
    in.clockRunning = m_clockStarted;
    in.detailAlreadyShown = preserved.isAlreadyShownDetailScreen();
    const std::optional<LastConnection> last = app.lastConnection();
    in.lastConnectionP2P = last && last->server && last->server->p2p;
    in.requestedServer = m_requestedServer;
    in.recommendedServer = StoredValues(app.defaults())
                               .codable<DashboardReducer::ServerPtr>(
                                   QString::fromLatin1(AppPreferences::RecommendedServerKey));
    in.locationLoadedForId = m_locationLoadedForId;
    in.ongoingConnectionId = app.onGoingConnectionId();
    return in;
}

void DashboardModel::appear() {
    if (components().isExpired()) {
        NotificationBarMessage expired;
        expired.id = QString::fromLatin1(ExpiredBarId);
        expired.message = QStringLiteral(
            "Your subscription has expired. Renew now to enjoy safe and secure connection.");
        expired.primaryButtonTitle = QStringLiteral("Renew");
        expired.color = NotificationBarMessage::Color::Red;
        expired.isFromExpire = true;
        showBar(expired);
    }
    preference().setIsFromDetail(false);
    run(DashboardReducer::appear(m_view, keel().keelManager().getCurrentVPNStatus(), inputs()), nullptr, {});
    followEngine();
}

void DashboardModel::followEngine() {
    const Keel::ConnectionInfo info = keel().connectionInfo();
    if (info.state == KeelConnectionState::Disconnected || info.state == m_view.shownState)
        return;
    apply(info, {});
}

void DashboardModel::syncButton() {
    const Keel engine = keel();
    run(DashboardReducer::buttonSync(m_view, engine.keelManager().getCurrentVPNStatus(),
                                     engine.connectionInfo().connectionId),
        nullptr, {});
}

void DashboardModel::showLocationScreen() {
    if (keel().keelManager().getCurrentVPNStatus() == 2)
        return;
    ShellNavigation::show(AppMainTab::Locations, m_center);
}

void DashboardModel::apply(const Keel::ConnectionInfo& info, const QVariantMap& userInfo) {
    run(DashboardReducer::reduce(m_view, info, inputs()), &info, userInfo);
}

void DashboardModel::run(const DashboardReducer::Step& step, const Keel::ConnectionInfo* info,
                         const QVariantMap& userInfo) {
    const DashboardEffects& effects = step.effects;
    m_view = step.view;
    switch (effects.error) {
    case DashboardEffects::ErrorAction::Keep:
        break;
    case DashboardEffects::ErrorAction::Clear:
        m_error.reset();
        m_utcProperties.reset();
        break;
    case DashboardEffects::ErrorAction::Take:
        m_error = info ? info->error : std::nullopt;
        m_utcProperties = userInfo.isEmpty() ? std::nullopt : std::optional<QVariantMap>(userInfo);
        break;
    }
    if (effects.clock == DashboardEffects::ClockAction::Stop) {
        m_clockStarted = false;
        m_clock.stop();
    }
    if (effects.clock == DashboardEffects::ClockAction::Start)
        startClock();
    if (effects.hideBar)
        hideBar();
    if (effects.resetDetailShown)
        preference().setIsAlreadyShownDetailScreen(false);
    emit viewChanged();
    if (effects.playButton)
        emit buttonAnimationRequested();
    if (effects.restartWaves)
        emit wavesRestartRequested();
    if (effects.dismissPresented)
        emit dismissPresentedRequested();
    if (effects.openDetail) {
        emit detailScreenRequested();
        preference().setIsAlreadyShownDetailScreen(true);
    }
    if (effects.loadLocation)
        loadLocation();
    if (effects.markConnected)
        AppManager::shared().lastVPNStateConnected = true;
    if (effects.checkKillSwitch) {
        const bool wireGuard = preference().selectedProtocol() == VPNProtocol::WireGuard;
        auto answer = [this, alive = std::weak_ptr<bool>(m_alive), wireGuard](bool enabled) {
            if (!alive.lock() || !enabled || wireGuard)
                return;
            emit killSwitchAlertRequested();
        };
        if (m_dependencies.firewallEnabled)
            m_dependencies.firewallEnabled(answer);
        else
            FirewallManager::shared().isAnyFirewallEnabled(answer);
    }
    if (effects.raiseFailureBar)
        raiseFailureBar();
}

void DashboardModel::startClock() {
    m_clockStarted = true;
    tick();
    if (m_onScreen)
        m_clock.startRepeating(std::chrono::seconds(1), [this] { tick(); });
}

void DashboardModel::setOnScreen(bool onScreen) {
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    if (!onScreen) {
        m_clock.stop();
        return;
    }
    if (m_clockStarted)
        startClock();
}

void DashboardModel::tick() {
    Clock& clock = m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock();
    const QDateTime now = clock.now();
    const QDateTime start = keel().getConnectedTime().value_or(now);
    m_clockText = DashboardReducer::clockText(start.secsTo(now));
    emit clockTextChanged(m_clockText);
}

void DashboardModel::loadLocation() {
    const std::optional<QString> connectionId = appPreferences().onGoingConnectionId();
    m_dependencies.connectedLocation->getConnectedLocation(
        [this, alive = std::weak_ptr<bool>(m_alive), connectionId](const Keel::ConnectedInfo& location) {
            QMetaObject::invokeMethod(this, [this, alive, connectionId, location] {
                if (!alive.lock() || !location.isoCode || !location.locationName)
                    return;
                // An answer that comes after its connection ended leaves the place shown since.
                if (m_view.shownState != KeelConnectionState::Connected ||
                    appPreferences().onGoingConnectionId() != connectionId)
                    return;
                m_locationLoadedForId = connectionId;
                m_view.locationName = *location.locationName;
                m_view.locationCode = location.isoCode->toLower();
                emit viewChanged();
            });
        },
        [](const EngineError& error) { qCDebug(lcDashboard) << "connected location failed" << error.code; });
}

void DashboardModel::raiseFailureBar() {
    NotificationBarMessage bar;
    bar.id = QString::fromLatin1(FailureBarId);
    bar.title = m_error->title;
    bar.message = m_error->message;
    bar.primaryButtonTitle = m_error->primaryCta;
    bar.secondaryButtonTitle = m_error->secondaryCta;
    bar.closeable = true;
    bar.color = NotificationBarMessage::Color::Red;
    if (m_error->action != QLatin1String("show-advance-screen")) {
        components().trackViewTroubleshoot(QStringLiteral("disconnected"), false, m_utcProperties);
    }
    showBar(bar);
}

void DashboardModel::showBar(const NotificationBarMessage& message) {
    components().trackTopbarShown(message);
    NotificationBarMessage shown = message;
    QPointer<DashboardModel> self(this);
    shown.delegate = [self](NotificationBarButton button, const NotificationBarMessage& item) {
        if (self)
            self->barButtonPressed(button, item);
    };
    m_center.post(QString::fromLatin1(ShowNotificationName), shown);
}

void DashboardModel::hideBar() {
    m_center.post(QString::fromLatin1(ScreenNotificationNames::HideNotification));
}

void DashboardModel::reachabilityChanged(const Notification& notification) {
    const auto* map = notification.objectAs<QVariantMap>();
    if (!map || !map->contains(QStringLiteral("reachable")))
        return;
    const Keel engine = keel();
    if (engine.keelManager().getCurrentVPNStatus() == 2)
        return;
    if (map->value(QStringLiteral("reachable")).toBool()) {
        hideBar();
        if (AppManager::shared().lastVPNStateConnected)
            engine.reconnect();
        return;
    }
    NotificationBarMessage bar;
    bar.id = QString::fromLatin1(NoInternetBarId);
    bar.message = L10n::text("no.internet");
    bar.color = NotificationBarMessage::Color::Red;
    showBar(bar);
}

ConnectionComponentsModel DashboardModel::components() const {
    return ConnectionComponentsModel(preference().userPreference(), tracker(),
                                     m_dependencies.environment.value_or(AlertEnvironment::shared()));
}

void DashboardModel::present(AlertDescription alert) const {
    (m_dependencies.alerts ? m_dependencies.alerts : DialogAlertPresenter::shared())->present(std::move(alert));
}

void DashboardModel::barButtonPressed(NotificationBarButton button, const NotificationBarMessage& item) {
    const bool failure = item.id == QLatin1String(FailureBarId);
    const bool expired = item.id == QLatin1String(ExpiredBarId);
    if (!failure && !expired)
        return;
    const ConnectionComponentsModel model = components();
    if (button == NotificationBarButton::Close) {
        model.trackTopbarClosed(item.title + QLatin1Char(' ') + item.message, item.primaryButtonTitle.value_or(QString()),
                                item.secondaryButtonTitle.value_or(QString()));
        model.trackCancelTroubleshoot(m_utcProperties);
        return;
    }
    if (expired) {
        if (button == NotificationBarButton::Primary)
            model.openMembersArea();
        return;
    }
    if (!m_error)
        return;
    const AppError error = *m_error;
    const bool primary = button == NotificationBarButton::Primary;
    const std::optional<QString> title = primary ? item.primaryButtonTitle : item.secondaryButtonTitle;
    tracker().track(primary ? AnalyticsEvent::AppClickTopbarPrimaryCta : AnalyticsEvent::AppClickTopbarSecondaryCta,
                    QVariantMap{{QStringLiteral("title"), title.value_or(QString())},
                                {QStringLiteral("action"), error.action}});
    runErrorAction(error);
}

void DashboardModel::runErrorAction(const AppError& error) {
    const std::optional<AppError::AppErrorAction> action = error.appErrorAction();
    const AlertEnvironment environment = m_dependencies.environment.value_or(AlertEnvironment::shared());
    if (action == AppError::AppErrorAction::Expired) {
        present(AccountAlerts().accountExpired(preference().userPreference(), preference(),
                                               ExpiryPopupSource::TroubleshootAppErrors, tracker()));
    } else if (action == AppError::AppErrorAction::Support) {
        // The catalogue's link comes from outside: only a web page is opened.
        const QUrl url(error.url, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) ||
            url.host().isEmpty())
            return;
        environment.open(appendingAppQueryItems(url));
    } else if (action == AppError::AppErrorAction::ShowProtocolScreen) {
        ShellNavigation::showPreferences(PreferencesPane::Protocols, m_center);
    } else if (action == AppError::AppErrorAction::ShowLocationScreen) {
        ShellNavigation::show(AppMainTab::Locations, m_center);
    } else if (action == AppError::AppErrorAction::Logout) {
        environment.signOut();
    } else if (action == AppError::AppErrorAction::ShowAdvanceScreen) {
        ShellNavigation::showPreferences(PreferencesPane::Advanced, m_center);
        return;
    } else {
        if (!m_utcProperties)
            return;
        m_center.post(QString::fromLatin1(ScreenNotificationNames::RequestTroubleshootForUTC),
                      QVariantMap{{QStringLiteral("utcProperties"), *m_utcProperties},
                                  {QStringLiteral("error"), QVariant::fromValue(error)}});
    }
    components().trackStartTroubleshoot(QStringLiteral("disconnected"), error.action, m_utcProperties);
}
