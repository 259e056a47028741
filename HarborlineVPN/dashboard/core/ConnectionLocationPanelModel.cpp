#include "ConnectionLocationPanelModel.h"

#include "ConnectingServerNameValueTransformer.h"
#include "DashboardReducer.h"

#include <UserAuthentication.h>

#include <QThread>

ConnectionLocationPanelModel::ConnectionLocationPanelModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)), m_timer(clock()) {
    if (!m_dependencies.connectedLocation) {
        m_dependencies.connectedLocation = std::make_shared<ConnectedLocationSource>(
            ConnectedLocationSource::Dependencies{m_dependencies.makeKeel, m_dependencies.appPreferences});
    }
    observe();
}

ConnectionLocationPanelModel::~ConnectionLocationPanelModel() {
    *m_alive = false;
}

Keel ConnectionLocationPanelModel::keel() const {
    return m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
}

Clock& ConnectionLocationPanelModel::clock() const {
    return m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock();
}

ConnectionLocationModel ConnectionLocationPanelModel::model() const {
    const Keel engine = keel();
    return ConnectionLocationModel(
        [engine] { return engine.keelManager().getCurrentVPNStatus(); },
        std::shared_ptr<KeelDataFetcher>(std::shared_ptr<KeelDataFetcher>{}, &engine.keelDataFetcher()),
        m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences(),
        m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences());
}

void ConnectionLocationPanelModel::onMain(std::function<void()> work) {
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void ConnectionLocationPanelModel::observe() {
    NotificationCenter& center = m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter();
    m_observations.push_back(
        center.addObserver(QString::fromLatin1(Keel::SDKInitializedNotification), [this](const Notification&) {
            onMain([this] {
                if (keel().keelManager().getCurrentVPNStatus() == 3)
                    apply(KeelConnectionState::Connected);
            });
        }));
    m_observations.push_back(
        center.addObserver(QString::fromLatin1(Keel::VPNStateNotification), [this](const Notification& n) {
            if (const auto* info = n.objectAs<KeelConnectionInfo>())
                onMain([this, state = info->state] { apply(state); });
        }));
    m_observations.push_back(center.addObserver(
        QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification), [this](const Notification&) {
            onMain([this] {
                m_buttonFavoriteImage = model().favoriteImage();
                emit changed();
            });
        }));
    m_observations.push_back(center.addObserver(
        QString::fromLatin1(UserAuthentication::VPNAccountDidChangeNotification),
        [this](const Notification&) { onMain([this] { appear(); }); }));
}

KeelConnectionState ConnectionLocationPanelModel::stateOfStatus(int vpnStatus) {
    if (vpnStatus == 3)
        return KeelConnectionState::Connected;
    if (vpnStatus == 2)
        return KeelConnectionState::Connecting;
    return KeelConnectionState::Disconnected;
}

QString ConnectionLocationPanelModel::locationName() const {
    return ConnectingServerNameValueTransformer::transformedValue(QVariant::fromValue(m_location)).toString();
}

void ConnectionLocationPanelModel::appear() {
    apply(stateOfStatus(keel().keelManager().getCurrentVPNStatus()));
}

void ConnectionLocationPanelModel::apply(KeelConnectionState state) {
    switch (state) {
    case KeelConnectionState::Connected:
        startTimer();
        m_buttonFavoriteImage = model().favoriteImage();
        m_layout = Layout::Connected;
        emit changed();
        getConnectedLocation();
        return;
    case KeelConnectionState::Connecting:
        m_location = model().server();
        m_layout = Layout::Connecting;
        break;
    case KeelConnectionState::Disconnected:
    case KeelConnectionState::UnableToConnect:
        m_timerWanted = false;
        m_timer.stop();
        m_location = model().server();
        m_ip.reset();
        m_buttonFavoriteImage = model().favoriteImage();
        m_layout = Layout::Recommended;
        break;
    case KeelConnectionState::Redialing:
    case KeelConnectionState::Disconnecting:
    case KeelConnectionState::UnableToBrowse:
        return;
    }
    emit changed();
}

void ConnectionLocationPanelModel::startTimer() {
    m_timerWanted = true;
    tick();
    if (m_onScreen)
        m_timer.startRepeating(std::chrono::seconds(1), [this] { tick(); });
}

void ConnectionLocationPanelModel::setOnScreen(bool onScreen) {
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    if (!onScreen) {
        m_timer.stop();
        return;
    }
    if (m_timerWanted)
        startTimer();
}

void ConnectionLocationPanelModel::tick() {
    const QDateTime now = clock().now();
    const QDateTime start = keel().getConnectedTime().value_or(now);
    m_connectedTime = DashboardReducer::clockText(start.secsTo(now));
    emit changed();
}

void ConnectionLocationPanelModel::getConnectedLocation() {
    const AppPreferences app = m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences();
    const std::optional<QString> connectionId = app.onGoingConnectionId();
    if (connectionId == m_locationLoadedForId || m_loadingLocation)
        return;
    m_location.reset();
    m_loadingLocation = true;
    emit changed();
    const auto alive = std::weak_ptr<bool>(m_alive);
    m_dependencies.connectedLocation->getConnectedLocation(
        [this, alive, connectionId](const Keel::ConnectedInfo& found) {
            if (!alive.lock())
                return;
            onMain([this, connectionId, found] {
                m_loadingLocation = false;
                if (found.locationName && found.isoCode && found.ip) {
                    m_locationLoadedForId = connectionId;
                    m_location = std::make_shared<KeelDataFetcherTypes::Server>(
                        *found.isoCode, *found.locationName, KeelDataFetcherTypes::ServerType::Country,
                        *found.isoCode, QStringList());
                    m_ip = *found.ip;
                }
                emit changed();
            });
        },
        [this, alive](const EngineError&) {
            if (!alive.lock())
                return;
            onMain([this] {
                m_loadingLocation = false;
                emit changed();
            });
        });
}

void ConnectionLocationPanelModel::favoriteButtonClicked() {
    const ConnectionLocationModel locations = model();
    locations.toggleFavorite();
    m_buttonFavoriteImage = locations.favoriteImage();
    emit changed();
}
