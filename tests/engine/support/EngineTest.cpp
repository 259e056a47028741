#include "EngineTest.h"

#include <HarborlineVPNKeys.h>
#include <KeelInventory.h>
#include <ManagedObjectContext.h>

#include <QCoreApplication>

namespace {

std::shared_ptr<const KeelInventory> builtInInventory() {
    static const auto inventory = [] {
        QString error;
        auto parsed = KeelInventory::loadFile(KeelInventory::builtInPath(), &error);
        EXPECT_TRUE(parsed.has_value()) << error.toStdString();
        return std::make_shared<const KeelInventory>(parsed.value_or(KeelInventory{}));
    }();
    return inventory;
}

} // namespace

EngineTest::EngineTest()
    : bundle(QVariantMap{
          {QString::fromLatin1(BundleInfo::PacketTunnelIdentifierKey), QString::fromLatin1(kOpenVpnId)},
          {QString::fromLatin1(BundleInfo::WireguardPacketTunnelIdentifierKey),
           QString::fromLatin1(kWireGuardId)},
          {QString::fromLatin1(BundleInfo::PacketTunnelGroupKey), QString::fromLatin1(kGroupId)},
          {QString::fromLatin1(BundleInfo::ApplicationBundleIdentifierKey),
           QStringLiteral("com.example.vpn")},
          {QString::fromLatin1(BundleInfo::ReleaseCodeKey), QStringLiteral("DEVELOPMENT")},
      }),
      notifications(center, {QString::fromLatin1(Keel::VPNStateNotification),
                             QString::fromLatin1(Keel::ConnectionRequestedNotification),
                             QString::fromLatin1(Keel::RecommendedServerUpdatedNotification),
                             QString::fromLatin1(Keel::FetchIPNotification),
                             QString::fromLatin1(Keel::TransmittedPacketsNotification),
                             QString::fromLatin1(Keel::SDKInitializedNotification),
                             QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification),
                             QString::fromLatin1(KeelDataFetcher::RecentsUpdatedNotification),
                             QString::fromLatin1(AppPreferences::ExtensionStatusChangedNotification)}) {
    UserDefaults::setStandard(defaults);
    Keychain::setDefaultBackend(keychain);
    EXPECT_TRUE(groups.isValid());

    extensions = std::make_shared<ExtensionManager>(clock, queue.deliverer(), std::chrono::milliseconds(500));
    KeelManager::Dependencies dependencies;
    dependencies.inventory = builtInInventory();
    dependencies.options.appGroupRoot = groups.path();
    dependencies.options.extensionProgram.clear();
    dependencies.options.latencySeed.reset();
    dependencies.clock = &clock;
    dependencies.deliver = queue.deliverer();
    dependencies.notificationCenter = &center;
    dependencies.extensions = extensions;
    sdk = std::make_shared<KeelManager>(std::move(dependencies));
    manager = std::make_shared<RecordingKeelManager>(std::make_shared<KeelManagerAdapter>(sdk));

    helper = std::make_shared<MemoryHelperTransport>(queue);
    firewall = std::make_unique<FirewallManager>(helper, std::make_shared<NoHelperInstaller>());
}

EngineTest::~EngineTest() {
    // Answers the SDK still owes hold the engine's collaborators (and so the
    // SDK itself): let them all arrive while everything is still in place.
    for (int i = 0; i < 3; ++i)
        advance(std::chrono::seconds(5));
    Keychain::setDefaultBackend(nullptr);
    UserDefaults::setStandard(nullptr);
}

User EngineTest::user() {
    return User(*defaults, Keychain(QString::fromLatin1(User::KeychainPrefix), keychain), center, bundle,
                HarborlineVPNKeys(QHash<QString, QString>{}));
}

AppPreferences EngineTest::appPreferences() {
    return AppPreferences(*defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix), keychain),
                          center, bundle);
}

PreservedPreferences EngineTest::preservedPreferences() {
    return PreservedPreferences(*defaults, user(), center);
}

EventTracker EngineTest::eventTracker() {
    return EventTracker(tracking, appPreferences(), preservedPreferences(), bundle, clock);
}

Keel EngineTest::keel() {
    Keel::Environment environment;
    environment.clock = &clock;
    environment.center = &center;
    environment.firewall = firewall.get();
    environment.bundle = bundle;
    // The catalogue without a store: every code gets the built-in entry.
    environment.findError = [](std::optional<qint64> code) {
        ManagedObjectContext noStore;
        return AppError::find(code, noStore);
    };
    EngineUiHooks hooks;
    hooks.presentProtocolInformationSheet = [this](const QString&, const QString&, const QString&) {
        ++protocolSheets;
    };
    environment.uiHooks = hooks;
    return Keel(manager, ErrorSender(reports), fetcher(), user(), appPreferences(), eventTracker(),
                preservedPreferences(), &reachability, environment);
}

std::shared_ptr<KeelDataFetcher> EngineTest::fetcher() {
    return std::make_shared<KeelDataFetcher>(manager, ErrorSender(reports), eventTracker(), user(),
                                             preservedPreferences(), appPreferences(), center);
}

void EngineTest::signIn(User::Status status) {
    User account = user();
    account.setVpnUsername(QString::fromLatin1(kVpnUser));
    account.setVpnPassword(QStringLiteral("not-a-real-password"));
    account.setStatus(status);
    account.setLoggedIn(true);
}

Keel EngineTest::setUpKeel() {
    signIn();
    Keel engine = keel();
    engine.setupKeel();
    run();
    return engine;
}

void EngineTest::run() {
    queue.drain();
    QCoreApplication::processEvents();
    queue.drain();
}

void EngineTest::advance(std::chrono::milliseconds by) {
    run();
    clock.advance(by);
    run();
}

std::shared_ptr<KeelDataFetcher::Server> EngineTest::countryRow(const QString& iso, const QString& name) {
    return std::make_shared<KeelDataFetcher::Server>(iso, name, KeelDataFetcher::ServerType::Country, iso);
}

std::shared_ptr<KeelDataFetcher::Server> EngineTest::cityRow(qint64 id, const QString& name,
                                                             const QString& iso) {
    return std::make_shared<KeelDataFetcher::Server>(QString::number(id), name,
                                                     KeelDataFetcher::ServerType::City, iso);
}

std::shared_ptr<KeelDataFetcher::Server> EngineTest::dedicatedRow(const QString& ip,
                                                                  const QList<DedicatedIPHost>& hosts) {
    auto row = std::make_shared<KeelDataFetcher::Server>(ip, ip, KeelDataFetcher::ServerType::DedicatedIp,
                                                         QStringLiteral("US"), QStringList());
    row->ip = ip;
    row->hosts = hosts;
    return row;
}

std::shared_ptr<KeelDataFetcher::Server> EngineTest::builtInDedicatedRow() {
    return dedicatedRow(
        QStringLiteral("198.19.250.10"),
        {DedicatedIPHost{QStringLiteral("us-dedicated-01.keel.example"), QStringLiteral("IKEV"),
                         QStringLiteral("dedicated"), QStringLiteral("500")},
         DedicatedIPHost{QStringLiteral("us-dedicated-01-ovpn.keel.example"), QStringLiteral("UDP"),
                         QStringLiteral("dedicated"), QStringLiteral("1194")}});
}

Keel::ConnectRequest EngineTest::request(std::shared_ptr<KeelDataFetcher::Server> server, bool checkRunning) {
    Keel::ConnectRequest request;
    request.connectVia = server ? Keel::connectVia(server->type) : Keel::ConnectVia::SmartConnect;
    request.server = std::move(server);
    request.screen = Keel::SelectedInterfaceScreen::Location;
    request.initiatedBy = Keel::ConnectionInitiatedBy::User;
    request.selectedInterface = Keel::SelectedInterface::List;
    request.dedicatedIpFallback = false;
    request.checkRunningConnection = checkRunning;
    request.completion = [this](std::optional<EngineError> error) {
        ++completions;
        lastError = std::move(error);
    };
    return request;
}

QList<KeelConnectionState> EngineTest::states() const {
    QList<KeelConnectionState> result;
    for (const Keel::ConnectionInfo& info : stateInfos())
        result.append(info.state);
    return result;
}

std::vector<Keel::ConnectionInfo> EngineTest::stateInfos() const {
    std::vector<Keel::ConnectionInfo> infos;
    for (const Notification& entry : notifications.named(QString::fromLatin1(Keel::VPNStateNotification))) {
        if (const auto* info = entry.objectAs<Keel::ConnectionInfo>())
            infos.push_back(*info);
    }
    return infos;
}
