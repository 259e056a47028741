#include "InitialModel.h"

#include "ConnectRefusalAlerts.h"
#include "Dispatch.h"
#include "EventTracker.h"
#include "HarborlineVPNService.h"
#include "KeelAlertEngine.h"
#include "KitValueTransformers.h"
#include "Networking.h"
#include "ProfileModel.h"
#include "ShellLogging.h"
#include "SignOutFlow.h"
#include "StoredValues.h"
#include "UserAuthentication.h"
#include "VersionComparison.h"

#include <QLocale>

namespace {

bool tunnelUp(int status) {
    return status == 2 || status == 3;
}

// Runs `work` on the main thread: now when already there.
void onMain(const std::shared_ptr<bool>& alive, std::function<void()> work) {
    if (Dispatch::isMainThread()) {
        work();
        return;
    }
    Dispatch::mainAsync([weak = std::weak_ptr<bool>(alive), work = std::move(work)] {
        if (!weak.expired())
            work();
    });
}

} // namespace

InitialModel::InitialModel(AppPreferences appPreferences, User user, Keel keel,
                           std::shared_ptr<KeelDataFetcher> keelDataFetcher, PreservedPreferences preference,
                           Networking& networkingManager, Environment environment)
    : m_appPreferences(std::move(appPreferences)), m_preference(std::move(preference)), m_user(std::move(user)),
      m_keel(std::move(keel)), m_keelDataFetcher(std::move(keelDataFetcher)),
      m_networkingManager(networkingManager), m_environment(std::move(environment)),
      m_center(m_environment.center ? *m_environment.center : NotificationCenter::defaultCenter()),
      m_clock(m_environment.clock ? *m_environment.clock : Clock::defaultClock()),
      m_appManager(m_environment.appManager ? *m_environment.appManager : AppManager::shared()),
      m_bundle(m_environment.bundle.value_or(BundleInfo::main())), m_autoConnectTimer(m_clock) {
    m_appManager.restoreTokens();
    runLaunchChecks();
    if (m_environment.registerValueTransformers)
        m_environment.registerValueTransformers();
    else
        registerKitValueTransformers();
    addObservers();
}

InitialModel::~InitialModel() {
    if (m_startupDisconnect)
        m_startupDisconnect->cancel();
}

std::unique_ptr<InitialModel> InitialModel::makeDefault() {
    return std::make_unique<InitialModel>(AppPreferences(), User(), Keel::makeDefault(),
                                          KeelDataFetcher::makeDefault(), PreservedPreferences(),
                                          Networking::shared());
}

void InitialModel::runLaunchChecks() {
    if (m_environment.checkVersion)
        m_environment.checkVersion();
    else
        HarborlineVPNService(m_networkingManager, m_appPreferences, m_center).checkVersion(true);
    if (!m_user.loggedIn())
        return;
    if (m_environment.refreshProfile) {
        m_environment.refreshProfile();
        return;
    }
    // The fetch completes (and stores) also after the model has gone.
    ProfileModel profile(m_networkingManager, m_user, EventTracker::makeDefault(), m_preference,
                         UserAuthentication::makeDefault());
    profile.fetchUserInfo([](const ApiResult<ProfileResponseModel>&) {});
}

void InitialModel::addObservers() {
    const auto observe = [this](const char* name, std::function<void(const Notification&)> handler) {
        m_observations.push_back(m_center.addObserver(QString::fromLatin1(name), std::move(handler)));
    };
    observe(Keel::SDKInitializedNotification, [this](const Notification&) {
        onMain(m_alive, [this] { startAfterKeelReady(); });
    });
    observe(Keel::VPNStateNotification, [this](const Notification& n) { keelStateDidChanged(n); });
    observe(User::LoggedInChangedNotification, [this](const Notification& n) { loggedInPreferenceChanged(n); });
    observe(UserAuthentication::ShowDashboardNotification, [this](const Notification& n) {
        if (const bool* show = n.objectAs<bool>())
            m_showDashboard = *show;
    });
    observe(HarborlineVPNService::VersionCheckApiRespondedNotification,
            [this](const Notification& n) { updateApiResponded(n); });
    observe(UserAuthentication::VPNAccountDidChangeNotification, [this](const Notification&) {
        onMain(m_alive, [this] { fetchDedicatedIP(); });
    });
}

void InitialModel::report(const Status& status) {
    if (m_delegate)
        m_delegate->statusDidChange(status);
}

bool InitialModel::isConnectingOrConnected() const {
    return tunnelUp(m_keel.keelManager().getCurrentVPNStatus());
}

QString InitialModel::runningVersion() const {
    return m_bundle.value(QString::fromLatin1(BundleInfo::ShortVersionKey));
}

int InitialModel::storedUpdateOffer() const {
    const UpdateAvailable record = m_appPreferences.updateAvailable();
    return compareVersions(record.availableVersion, record.forcedTillVersion, runningVersion());
}

bool InitialModel::checkDataStoreVersion(std::function<void()> whenSignedOut) {
    const qint64 bundleVersion = m_bundle.integer(QString::fromLatin1(BundleInfo::DataStoreVersionKey)).value_or(0);
    if (bundleVersion == m_appPreferences.dataStoreVersion())
        return false;
    qCInfo(lcShell) << "the data store changed to version" << bundleVersion << ": signing out";
    AppPreferences appPreferences = m_appPreferences;
    const auto storeVersion = [appPreferences, bundleVersion, whenSignedOut = std::move(whenSignedOut)](bool signedOut) {
        if (!signedOut)
            return;
        appPreferences.defaults().setInteger(QString::fromLatin1(AppPreferences::DataStoreVersionKey),
                                             bundleVersion);
        if (whenSignedOut)
            whenSignedOut();
    };
    if (m_environment.signOut)
        m_environment.signOut(storeVersion);
    else
        SignOutFlow::makeDefault()->logoutAskingIfConnected(storeVersion);
    return true;
}

void InitialModel::startAfterKeelReady() {
    const int status = m_keel.keelManager().getCurrentVPNStatus();
    if (tunnelUp(status)) {
        // A tunnel left over from before: take it down and let nothing
        // connect over it in this launch.
        qCInfo(lcShell) << "a tunnel from before is up at start: disconnecting it";
        m_leftoverTunnelCleared = true;
        const std::weak_ptr<bool> alive = m_alive;
        if (m_startupDisconnect)
            m_startupDisconnect->cancel();
        AfterTunnelDown::FirewallRelease release = m_environment.releaseKillSwitch
                                                       ? m_environment.releaseKillSwitch
                                                       : AfterTunnelDown::sharedFirewallRelease();
        m_startupDisconnect = AfterTunnelDown::start(
            std::make_shared<KeelAlertEngine>(m_keel),
            [this, alive](AfterTunnelDown::Outcome outcome) {
                if (alive.expired())
                    return;
                m_startupDisconnect.reset();
                if (outcome == AfterTunnelDown::Outcome::TunnelDown) {
                    // Whatever a screen saw of that tunnel on its way down,
                    // it was ours to end: a returning network must not bring
                    // it back.
                    m_appManager.lastVPNStateConnected = false;
                    requestRecommendedLocation();
                }
            },
            m_center, m_clock, std::move(release));
        m_keel.keelManager().disconnectVPN();
        m_appManager.lastVPNStateConnected = false;
    } else if (m_keel.keelManager().getCurrentVPNStatus() != 3) {
        requestRecommendedLocation();
    }
    m_autoConnectTimer.start(AutoConnectDelay, [this] { checkForAutoConnect(); });
}

void InitialModel::requestRecommendedLocation() {
    const Keel keel = m_keel;
    m_keel.keelManager().getRecommendedLocation(
        [keel](const KeelLocation& location) { keel.handleRecommendedLocation(location); },
        [keel](const KeelError& error) { keel.handleRecommendedLocationError(error); });
}

void InitialModel::checkForAutoConnect() {
    const int offer = storedUpdateOffer();
    const int status = m_keel.keelManager().getCurrentVPNStatus();
    if (!m_preference.reconnectOnLaunch() || offer == VersionComparison::Forced || tunnelUp(status) ||
        m_leftoverTunnelCleared) {
        return;
    }
    switch (m_preference.autoConnectVia()) {
    case AutoConnectOption::AutoSelect:
    case AutoConnectOption::Recommended:
        connectToRecommendedServer();
        return;
    case AutoConnectOption::LastConnected: {
        const PreservedPreferences::ServerList recents = m_preference.recents();
        if (!recents.isEmpty())
            connect(recents.first(), KeelTypes::SelectedInterface::Recent);
        return;
    }
    case AutoConnectOption::Location:
        if (const ServerPtr server = m_preference.autoConnectServer())
            connect(server, KeelTypes::SelectedInterface::List);
        return;
    }
}

void InitialModel::connectToRecommendedServer() {
    const ServerPtr recommended = StoredValues(m_appPreferences.defaults())
                                      .codable<ServerPtr>(QString::fromLatin1(AppPreferences::RecommendedServerKey));
    if (recommended) {
        connect(recommended, KeelTypes::SelectedInterface::Recommended);
        return;
    }
    if (m_keel.keelManager().getCurrentVPNStatus() != 3)
        requestRecommendedLocation();
}

void InitialModel::connect(const ServerPtr& server, KeelTypes::SelectedInterface selectedInterface) {
    KeelConnectRequest request;
    request.server = server;
    request.connectVia = Keel::connectVia(server->type);
    request.screen = KeelTypes::SelectedInterfaceScreen::None;
    request.initiatedBy = KeelTypes::ConnectionInitiatedBy::AutoConnectOnLaunch;
    request.selectedInterface = selectedInterface;
    request.dedicatedIpFallback = false;
    request.checkRunningConnection = true;
    if (m_environment.attachRefusalAlerts)
        m_environment.attachRefusalAlerts(request);
    else
        ConnectRefusalAlerts().attach(request, AppScreen::Dashboard);
    qCInfo(lcShell) << "connecting on launch";
    m_keel.connect(std::move(request));
}

void InitialModel::loggedInPreferenceChanged(const Notification& notification) {
    if (const bool* loggedIn = notification.objectAs<bool>())
        report(Status::of(*loggedIn ? Status::Case::LoggedIn : Status::Case::LoggedOut));
}

void InitialModel::updateApiResponded(const Notification& notification) {
    const auto* response = notification.objectAs<HarborlineVPNService::VersionCheckResponse>();
    if (!response)
        return;
    const CheckUpdateVersionModel& reply = response->version;
    // Measured against the running version itself, every newer version is
    // a forced one here.
    const int offer = compareVersions(reply.version, runningVersion(), runningVersion());
    if (offer == VersionComparison::UpToDate) {
        if (!response->silent)
            report(Status::of(Status::Case::AppUptoDate));
        return;
    }
    if (!isConnectingOrConnected()) {
        const bool requested = !response->silent;
        report(offer == VersionComparison::Forced
                   ? Status::forceUpdateAvailable(reply.version, reply.release_note_url, requested)
                   : Status::updateAvailable(reply.version, reply.release_note_url, requested));
        return;
    }
    if (!response->silent)
        report(Status::of(Status::Case::ForceUpdateAvailableAndConnected));
}

void InitialModel::keelStateDidChanged(const Notification& notification) {
    const auto* info = notification.objectAs<KeelConnectionInfo>();
    if (!info)
        return;
    const int offer = storedUpdateOffer();
    const UpdateAvailable record = m_appPreferences.updateAvailable();
    switch (info->state) {
    case KeelConnectionState::Connected:
        if (offer == VersionComparison::Forced)
            report(Status::of(Status::Case::LoggedIn));
        break;
    case KeelConnectionState::UnableToConnect:
        if (offer == VersionComparison::Optional)
            report(Status::updateAvailable(record.availableVersion, record.releaseNoteURL));
        else if (offer == VersionComparison::Forced)
            report(Status::forceUpdateAvailable(record.availableVersion, record.releaseNoteURL));
        break;
    case KeelConnectionState::Disconnected:
        if (offer == VersionComparison::Forced && info->manualDisconnection)
            report(Status::forceUpdateAvailable(record.availableVersion, record.releaseNoteURL));
        break;
    default:
        break;
    }
}

void InitialModel::fetchDedicatedIP() {
    const Networking::Parameters parameters{
        {QStringLiteral("username"), m_user.vpnUsername().value_or(QString())},
        {QStringLiteral("uuid"), m_user.uuid().value_or(QString())},
    };
    const std::weak_ptr<bool> alive = m_alive;
    PreservedPreferences preference = m_preference;
    m_networkingManager.get<DedicatedIpResponseModel>(
        Endpoint::DedicatedIp, parameters,
        [this, alive, preference](const ApiResult<DedicatedIpResponseModel>& result) mutable {
            if (!result.isSuccess()) {
                qCInfo(lcShell) << "the dedicated IP could not be fetched, code" << result.error().code;
                preference.setDedicatedIpApiError(result.error());
                return;
            }
            if (alive.expired())
                return;
            storeDedicatedServer(result.value().dedicatedIPDetail);
        });
}

void InitialModel::storeDedicatedServer(const DedicatedIpResponseDetail& detail) {
    auto server = std::make_shared<Server>(detail.countryISO, detail.host, KeelDataFetcherTypes::ServerType::DedicatedIp,
                                           detail.countryISO, QStringList());
    server->host = detail.host;
    server->ip = detail.ip;
    // Named by the dedicated IP's own country: the cached list's name, else
    // the country's name for its code, else the host.
    QString name;
    for (const KeelCountry& country : m_appPreferences.countries()) {
        if (country.iso.compare(detail.countryISO, Qt::CaseInsensitive) == 0) {
            name = country.name;
            break;
        }
    }
    if (name.isEmpty() && detail.countryISO.size() == 2) {
        const QLocale::Territory territory = QLocale::codeToTerritory(detail.countryISO.toUpper());
        if (territory != QLocale::AnyTerritory)
            name = QLocale::territoryToString(territory);
    }
    server->name = name.isEmpty() ? detail.host : name;
    m_preference.setDedicatedServer(server);
    m_preference.setDedicatedIpApiError(std::nullopt);
}
