#include "ApiFixture.h"

#include "Keychain.h"
#include "MemoryKeychainBackend.h"
#include "TestCipher.h"
#include "WaitUntil.h"

#include <QFile>
#include <QJsonDocument>

namespace {

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

void ApiFixture::SetUp() {
    Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
    defaults = std::make_shared<UserDefaults>();
    clock = std::make_unique<ManualClock>();
    tokens = std::make_unique<AppManager>(*defaults,
                                          Keychain(QString::fromLatin1(AppManager::KeychainPrefix)), *clock);
    domainFronting = std::make_unique<DomainFronting>();
    center = std::make_unique<NotificationCenter>();
    reachability = std::make_shared<FakeReachability>();
    network = std::make_shared<QNetworkAccessManager>();
    server = std::make_unique<TestServer>();
    ASSERT_TRUE(server->isListening());
    home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(home->isValid());
    machineIdPath = home->filePath(QStringLiteral("machine-id"));
    productNamePath = home->filePath(QStringLiteral("product_name"));
    writeFile(machineIdPath, QByteArray(MachineId) + '\n');
    writeFile(productNamePath, QByteArray(ProductName) + '\n');
    bundle = BundleInfo(
        QVariantMap{{QString::fromLatin1(BundleInfo::ShortVersionKey), QStringLiteral("3.4.0")},
                    {QString::fromLatin1(BundleInfo::ReleaseCodeKey), QStringLiteral("DEVELOPMENT")},
                    {QString::fromLatin1(BundleInfo::BuildEnvironmentKey), QStringLiteral("development")}});
    defaults->setString(QStringLiteral("AppPreference.preferredLanguageCode"), QStringLiteral("de"));
}

void ApiFixture::TearDown() {
    // The client and its network manager go before the server, so that no
    // connection of theirs sees the server go away.
    networking.reset();
    network.reset();
    server.reset();
    Keychain::setDefaultBackend(nullptr);
}

Networking::Dependencies ApiFixture::dependencies() {
    Networking::Dependencies deps;
    deps.network = network;
    deps.sslConfiguration = TestServer::sslConfiguration();
    const QString local = QStringLiteral("localhost:%1").arg(server->port());
    deps.hosts = BackendHosts(apiHost(), local, local, local);
    deps.device = DeviceIdentity({machineIdPath}, productNamePath);
    deps.defaults = defaults.get();
    deps.tokens = tokens.get();
    deps.domainFronting = domainFronting.get();
    deps.clock = clock.get();
    deps.center = center.get();
    deps.reachability = reachability;
    deps.trackEvent = [this](AnalyticsEvent event, const QVariantMap& properties) {
        events.append({event, properties});
        trace.append(QStringLiteral("event%1").arg(static_cast<int>(event)));
    };
    deps.reportError = [this](const RequestError& error, const QVariantMap& extras) {
        reports.append({error, extras});
    };
    deps.downloadsFolder = home->filePath(QStringLiteral("Downloads"));
    deps.bundle = bundle;
    return deps;
}

Networking& ApiFixture::client() {
    networking = std::make_unique<Networking>(dependencies());
    return *networking;
}

QJsonDocument ApiFixture::envelope(const QJsonObject& body, int code, const QString& message) {
    return QJsonDocument(
        QJsonObject{{QStringLiteral("header"), QJsonObject{{QStringLiteral("response_code"), code},
                                                           {QStringLiteral("message"), message}}},
                    {QStringLiteral("body"), body}});
}

QJsonDocument ApiFixture::renewalReply(const QJsonObject& authObject) {
    const QString sealed =
        TestCipher::seal(QString::fromUtf8(QJsonDocument(authObject).toJson(QJsonDocument::Compact)));
    return envelope(QJsonObject{{QStringLiteral("code"), sealed}}, 200, QStringLiteral("Token refreshed"));
}

void ApiFixture::signIn(const QString& accessToken, const QString& refreshToken,
                        qint64 refreshLifetimeSeconds) {
    AuthObject pair;
    pair.accessToken = accessToken;
    pair.refreshToken = refreshToken;
    pair.accessTokenExpiry = 600;
    pair.refreshTokenExpiry = refreshLifetimeSeconds;
    pair.tokenType = QStringLiteral("Bearer");
    tokens->save(pair, false);
}

bool ApiFixture::waitForCompletions(const int& completions, int count) {
    return waitUntil([&] { return completions >= count; });
}

QString ApiFixture::apiHost() const {
    return QStringLiteral("127.0.0.1:%1").arg(server->port());
}

QString ApiFixture::salt() const {
    return HarborlineVPNKeys().loginHeaderSaltMac();
}
