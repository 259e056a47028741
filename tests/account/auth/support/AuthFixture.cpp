#include "AuthFixture.h"

#include <HarborlineVPNKeys.h>
#include <KeelDataFetcher.h>
#include <Keychain.h>
#include <WaitUntil.h>

#include <QFile>
#include <QUrlQuery>

namespace {

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

void AuthFixture::SetUp() {
    defaults = std::make_shared<UserDefaults>();
    keychain = std::make_shared<RecordingKeychainBackend>(trace);
    UserDefaults::setStandard(defaults);
    Keychain::setDefaultBackend(keychain);
    bundle = BundleInfo(QVariantMap{
        {QString::fromLatin1(BundleInfo::ApplicationBundleIdentifierKey), QString::fromLatin1(AppId)},
        {QString::fromLatin1(BundleInfo::ShortVersionKey), QStringLiteral("3.4.0")},
        {QString::fromLatin1(BundleInfo::ReleaseCodeKey), QStringLiteral("DEVELOPMENT")},
        {QString::fromLatin1(BundleInfo::BuildEnvironmentKey), QStringLiteral("development")}});

    backend = std::make_unique<FakeBackend>();
    ASSERT_TRUE(backend->isListening()) << backend->errorString().toStdString();
    home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(home->isValid());
    const QString machineId = home->filePath(QStringLiteral("machine-id"));
    const QString productName = home->filePath(QStringLiteral("product_name"));
    writeFile(machineId, "0123456789abcdef0123456789abcdef\n");
    writeFile(productName, "Test Machine\n");

    network = std::make_shared<QNetworkAccessManager>();
    tokens = std::make_unique<AppManager>(*defaults,
                                          Keychain(QString::fromLatin1(AppManager::KeychainPrefix)), clock);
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
    deps.bundle = bundle;
    client = std::make_unique<Networking>(deps);

    sdk = std::make_shared<RecordingKeelManager>(trace);
    alerts = std::make_shared<RecordingSignInAlerts>(trace);
    notifications = std::make_unique<NotificationTracer>(
        center, trace,
        QStringList{QString::fromLatin1(UserAuthentication::VPNAccountDidChangeNotification),
                    QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification),
                    QString::fromLatin1(UserAuthentication::ShowDashboardNotification),
                    QString::fromLatin1(UserAuthentication::FetchNotificationsNotification),
                    QString::fromLatin1(UserAuthentication::ShowNotificationNotification),
                    QString::fromLatin1(User::LoggedInChangedNotification)});
}

void AuthFixture::TearDown() {
    alerts->dismissAll();
    service.reset();
    client.reset();
    network.reset();
    backend.reset();
    notifications.reset();
    Keychain::setDefaultBackend(nullptr);
    UserDefaults::setStandard(nullptr);
}

User AuthFixture::user() {
    return User(
        *defaults, Keychain(QString::fromLatin1(User::KeychainPrefix)), center, bundle,
        HarborlineVPNKeys(QHash<QString, QString>{{QStringLiteral("aPISalt"), QStringLiteral("salt")}}));
}

AppPreferences AuthFixture::appPreferences() {
    return AppPreferences(*defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix)), center,
                          bundle);
}

PreservedPreferences AuthFixture::preferences() {
    return PreservedPreferences(*defaults, user(), center);
}

EventTracker AuthFixture::tracker() {
    return EventTracker(analytics, appPreferences(), preferences(), bundle, clock);
}

Keel AuthFixture::keel() {
    Keel::Environment environment;
    environment.clock = &clock;
    environment.center = &center;
    environment.bundle = bundle;
    auto fetcher = std::make_shared<KeelDataFetcher>(sdk, ErrorSender(reports), tracker(), user(),
                                                     preferences(), appPreferences(), center);
    return Keel(sdk, ErrorSender(reports), fetcher, user(), appPreferences(), tracker(), preferences(),
                nullptr, environment);
}

std::shared_ptr<OAuthService> AuthFixture::oauthService() {
    if (!service) {
        OAuthService::Dependencies deps;
        deps.defaults = defaults.get();
        deps.tokens = tokens.get();
        deps.clearCookies = [this] { ++cookieClears; };
        SignInConfiguration configuration;
        configuration.signInHost = BackendHosts::authority(backend->baseUrl());
        configuration.callbackHost = QStringLiteral("signin.example.test");
        configuration.releaseCode = QStringLiteral("DEVELOPMENT");
        deps.configuration = configuration;
        deps.grant.sslConfiguration = FakeBackend::sslConfiguration();
        deps.grant.clock = &clock;
        service = std::make_shared<OAuthService>(deps);
    }
    return service;
}

std::shared_ptr<UserAuthentication> AuthFixture::userAuthentication() {
    SignInEnvironment environment;
    environment.tokens = tokens.get();
    environment.center = &center;
    environment.alerts = alerts;
    return std::make_shared<UserAuthentication>(*client, preferences(), user(), appPreferences(), tracker(),
                                                keel(), ErrorSender(reports), oauthService(), environment);
}

std::unique_ptr<OAuth2CodeGrant> AuthFixture::makeScreenGrant() {
    const QVariantMap settings{
        {QStringLiteral("client_id"), QStringLiteral("----")},
        {QStringLiteral("client_secret"), QString()},
        {QStringLiteral("token_uri"), backend->url(QStringLiteral("/oauth2/token")).toString()},
        {QStringLiteral("redirect_uris"), QStringList{QString::fromLatin1(CallbackUri)}},
        {QStringLiteral("scope"), QStringLiteral("offline_access")},
        {QStringLiteral("use_pkce"), true},
        {QStringLiteral("keychain"), true},
        {QStringLiteral("authorize_uri"), backend->url(QStringLiteral("/oauth2/authorize")).toString()},
    };
    return makeGrant(settings);
}

std::unique_ptr<OAuth2CodeGrant> AuthFixture::makeGrant(const QVariantMap& settings) {
    OAuth2CodeGrant::Dependencies dependencies;
    dependencies.network = network;
    dependencies.sslConfiguration = FakeBackend::sslConfiguration();
    dependencies.clock = &clock;
    return std::make_unique<OAuth2CodeGrant>(settings, dependencies);
}

QUrl AuthFixture::redirectFor(const QUrl& authorizeUrl, const QString& query) {
    const QUrlQuery authorize(authorizeUrl);
    QUrl redirect(authorize.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    QString text = query;
    text.replace(QStringLiteral("{state}"), authorize.queryItemValue(QStringLiteral("state")));
    redirect.setQuery(text);
    return redirect;
}

QString AuthFixture::vpnPasswordKey() const {
    return QStringLiteral("UserPreferences%1.vpnPassword").arg(QString::fromLatin1(AppId));
}

void AuthFixture::storeBackendTokens(const QString& email) {
    const FakeTokenPair pair = backend->signIn(email);
    AuthObject record;
    record.accessToken = pair.accessToken;
    record.refreshToken = pair.refreshToken;
    record.accessTokenExpiry = 3600;
    record.refreshTokenExpiry = 30 * 24 * 3600;
    tokens->save(record, false);
}

void AuthFixture::storeSession(const QString& email, const QString& vpnUsername, const QString& password) {
    storeBackendTokens(email);
    User record = user();
    const std::optional<FakeUser> customer = backend->accounts().userByEmail(email);
    ASSERT_TRUE(customer);
    record.setClientId(customer->clientId);
    record.setVpnUsername(vpnUsername);
    QList<VPNAccount> accounts;
    for (const FakeVpnAccount& account : customer->vpnAccounts) {
        accounts.append(VPNAccount(account.username, QStringLiteral("active"), QStringLiteral("monthly"),
                                   QStringLiteral("card"), QStringLiteral("2030-12-31"), QString()));
    }
    preferences().setVpnAccounts(accounts);
    if (!password.isEmpty())
        record.setVpnPassword(password);
    record.setUserNotMigratedToFA(false);
    record.setUserNotMigratedToEmail(false);
    record.setLoggedIn(true);
}

bool AuthFixture::waitFor(const std::function<bool()>& condition) {
    return waitUntil(condition, std::chrono::seconds(10));
}
