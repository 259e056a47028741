#include "GrantFixture.h"

#include "OAuth2TokenStorage.h"

#include <QStringList>

void GrantFixture::SetUp() {
    server = std::make_unique<TestServer>();
    ASSERT_TRUE(server->isListening());
    network = std::make_shared<QNetworkAccessManager>();
    keychain = std::make_shared<MemoryKeychainBackend>();
}

void GrantFixture::TearDown() {
    network.reset();
    server.reset();
}

QVariantMap GrantFixture::settings(const QVariantMap& overrides) const {
    QVariantMap map{
        {QStringLiteral("client_id"), QStringLiteral("----")},
        {QStringLiteral("client_secret"), QString()},
        {QStringLiteral("token_uri"), server->url(QStringLiteral("/oauth2/token")).toString()},
        {QStringLiteral("redirect_uris"), QStringList{QString::fromLatin1(RedirectUri)}},
        {QStringLiteral("scope"), QStringLiteral("offline_access")},
        {QStringLiteral("use_pkce"), true},
        {QStringLiteral("keychain"), true},
        {QStringLiteral("authorize_uri"), QStringLiteral("https://signin.example.test/oauth2/authorize")},
    };
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

std::unique_ptr<OAuth2CodeGrant> GrantFixture::makeGrant(const QVariantMap& overrides) {
    OAuth2CodeGrant::Dependencies dependencies;
    dependencies.network = network;
    dependencies.sslConfiguration = TestServer::sslConfiguration();
    dependencies.keychain = Keychain(QString::fromLatin1(OAuth2TokenStorage::KeychainPrefix), keychain);
    dependencies.clock = &clock;
    return std::make_unique<OAuth2CodeGrant>(settings(overrides), dependencies);
}

std::optional<QString> GrantFixture::item(const QUrl& url, const QString& name) {
    const QUrlQuery query(url);
    if (!query.hasQueryItem(name))
        return std::nullopt;
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

QUrl GrantFixture::redirectFor(const QUrl& authorizeUrl, const QString& query) {
    QUrl redirect(item(authorizeUrl, QStringLiteral("redirect_uri")).value_or(QString()));
    QString text = query;
    text.replace(QStringLiteral("{state}"), item(authorizeUrl, QStringLiteral("state")).value_or(QString()));
    redirect.setQuery(text);
    return redirect;
}

void GrantFixture::answerTokenRequests(int status, const QByteArray& body) {
    ScriptedResponse response = ScriptedResponse::withStatus(status, body);
    response.addHeader("Content-Type", "application/json");
    server->route("POST", QStringLiteral("/oauth2/token"), response);
}

QUrlQuery GrantFixture::lastTokenForm() const {
    const QList<RecordedRequest> requests = server->requests();
    if (requests.isEmpty())
        return {};
    return QUrlQuery(QString::fromUtf8(requests.last().body));
}
