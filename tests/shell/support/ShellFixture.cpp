#include "ShellFixture.h"

#include <ConnectRefusalAlerts.h>
#include <DemoAccounts.h>
#include <Keychain.h>
#include <KeelAlertEngine.h>
#include <WaitUntil.h>

#include <QFile>

namespace {

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

QStringList RecordingPresenter::titles() const {
    QStringList titles;
    for (const AlertDescription& alert : shown)
        titles.append(alert.title);
    return titles;
}

ShellFixture::ShellFixture() {
    QVariantMap values = bundle.values();
    values.insert(QString::fromLatin1(BundleInfo::ShortVersionKey), QString::fromLatin1(RunningVersion));
    values.insert(QString::fromLatin1(BundleInfo::BuildNumberKey), QStringLiteral("7"));
    values.insert(QString::fromLatin1(BundleInfo::DataStoreVersionKey), DataStoreVersion);
    values.insert(QString::fromLatin1(BundleInfo::BuildEnvironmentKey), QStringLiteral("development"));
    shellBundle = BundleInfo(values);
    // Everything the fixture builds reads the same bundle.
    bundle = shellBundle;

    backend = std::make_unique<FakeBackend>();
    EXPECT_TRUE(backend->isListening()) << backend->errorString().toStdString();
    home = std::make_unique<QTemporaryDir>();
    const QString machineId = home->filePath(QStringLiteral("machine-id"));
    const QString productName = home->filePath(QStringLiteral("product_name"));
    writeFile(machineId, "0123456789abcdef0123456789abcdef\n");
    writeFile(productName, "Test Machine\n");

    network = std::make_shared<QNetworkAccessManager>();
    tokens = std::make_unique<AppManager>(
        *defaults, Keychain(QString::fromLatin1(AppManager::KeychainPrefix), keychain), clock);
    fronting = std::make_unique<DomainFronting>();
    Networking::Dependencies deps;
    deps.network = network;
    deps.sslConfiguration = FakeBackend::sslConfiguration();
    const QString authority = BackendHosts::authority(backend->baseUrl());
    deps.hosts = BackendHosts(authority, authority, authority, authority);
    deps.device = DeviceIdentity({machineId}, productName);
    deps.defaults = defaults.get();
    deps.tokens = tokens.get();
    deps.domainFronting = fronting.get();
    deps.clock = &clock;
    deps.center = &center;
    deps.trackEvent = [](AnalyticsEvent, const QVariantMap&) {};
    deps.reportError = [](const RequestError&, const QVariantMap&) {};
    deps.downloadsFolder = home->filePath(QStringLiteral("Downloads"));
    deps.bundle = shellBundle;
    client = std::make_unique<Networking>(deps);

    OAuthService::Dependencies oauthDeps;
    oauthDeps.defaults = defaults.get();
    oauthDeps.tokens = tokens.get();
    oauthDeps.clearCookies = [] {};
    SignInConfiguration configuration;
    configuration.signInHost = authority;
    configuration.callbackHost = QStringLiteral("signin.example.test");
    configuration.releaseCode = QStringLiteral("DEVELOPMENT");
    oauthDeps.configuration = configuration;
    oauthDeps.grant.sslConfiguration = FakeBackend::sslConfiguration();
    oauthDeps.grant.clock = &clock;
    oauth = std::make_shared<OAuthService>(oauthDeps);
}

ShellFixture::~ShellFixture() {
    // Let what the SDK, the firewall and the flows still owe arrive while
    // the token store and the client are in place.
    for (int i = 0; i < 3; ++i)
        advance(std::chrono::seconds(5));
    // Unanswered alerts hold the flows that wait for their answer.
    presenter->shown.clear();
    oauth.reset();
    client.reset();
    network.reset();
    backend.reset();
}

InitialModelEnvironment ShellFixture::modelEnvironment() {
    InitialModelEnvironment environment;
    environment.center = &center;
    environment.clock = &clock;
    environment.appManager = tokens.get();
    environment.bundle = shellBundle;
    environment.refreshProfile = [] {};
    environment.registerValueTransformers = [] {};
    environment.signOut = [this](std::function<void(bool)> done) {
        signOutFlow()->logoutAskingIfConnected(std::move(done));
    };
    environment.attachRefusalAlerts = [this](KeelConnectRequest& request) {
        AlertEnvironment alerts;
        alerts.center = &center;
        alerts.clock = &clock;
        alerts.appManager = tokens.get();
        alerts.makeEventTracker = [this] { return eventTracker(); };
        alerts.makeEngine = [this] { return std::make_shared<KeelAlertEngine>(keel()); };
        ConnectRefusalAlerts(alerts, presenter).attach(request, AppScreen::Dashboard);
    };
    environment.releaseKillSwitch = AfterTunnelDown::releaseThrough(*firewall);
    return environment;
}

std::unique_ptr<InitialModel> ShellFixture::makeModel() {
    return makeModel(modelEnvironment());
}

std::unique_ptr<InitialModel> ShellFixture::makeModel(InitialModelEnvironment environment) {
    return std::make_unique<InitialModel>(appPreferences(), user(), keel(), fetcher(), preservedPreferences(),
                                          *client, std::move(environment));
}

SignOutFlow::Environment ShellFixture::signOutEnvironment() {
    SignOutFlow::Environment environment;
    environment.presenter = presenter;
    environment.center = &center;
    environment.clock = &clock;
    environment.appManager = tokens.get();
    environment.releaseKillSwitch = AfterTunnelDown::releaseThrough(*firewall);
    return environment;
}

std::shared_ptr<SignOutFlow> ShellFixture::signOutFlow() {
    return std::make_shared<SignOutFlow>(std::make_shared<KeelAlertEngine>(keel()), user(),
                                         ErrorSender(reports), eventTracker(), oauth, signOutEnvironment());
}

void ShellFixture::signInDemo() {
    const FakeTokenPair pair = backend->signIn(QString::fromLatin1(DemoAccounts::Email));
    AuthObject record;
    record.accessToken = pair.accessToken;
    record.refreshToken = pair.refreshToken;
    record.accessTokenExpiry = 3600;
    record.refreshTokenExpiry = 30 * 24 * 3600;
    tokens->save(record, false);
    User account = user();
    account.setClientId(DemoAccounts::ClientId);
    account.setUuid(QString::fromLatin1(DemoAccounts::Uuid));
    account.setEmail(QString::fromLatin1(DemoAccounts::Email));
    account.setVpnUsername(QString::fromLatin1(DemoAccounts::VpnUsername));
    account.setVpnPassword(QString::fromLatin1(DemoAccounts::VpnPassword));
    account.setStatus(User::Status::Active);
    account.setLoggedIn(true);
}

void ShellFixture::connectTunnel(std::shared_ptr<KeelDataFetcher::Server> server) {
    keel().connect(request(std::move(server)));
    for (int i = 0; i < 10 && sdk->getCurrentVPNStatus() != 3; ++i)
        advance(std::chrono::milliseconds(500));
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 3) << "the tunnel did not come up";
}

QStringList ShellFixture::dialled() const {
    QStringList names;
    for (const Notification& n : notifications.named(QString::fromLatin1(Keel::ConnectionRequestedNotification))) {
        if (const auto* server = n.objectAs<std::shared_ptr<KeelDataFetcher::Server>>())
            names.append(*server ? (*server)->name : QStringLiteral("-"));
    }
    return names;
}

bool ShellFixture::waitFor(const std::function<bool()>& condition) {
    return waitUntil(condition);
}
