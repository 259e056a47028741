#include "OAuthService.h"

#include "AuthLogging.h"
#include "Networking.h"

#include <QStringList>

OAuthService::OAuthService() : OAuthService(Dependencies{}) {}

OAuthService::OAuthService(Dependencies dependencies)
    : m_defaults(dependencies.defaults ? *dependencies.defaults : UserDefaults::standard()),
      m_tokens(dependencies.tokens ? *dependencies.tokens : AppManager::shared()),
      m_clearCookies(dependencies.clearCookies ? std::move(dependencies.clearCookies)
                                               : [] { Networking::shared().clearCookies(); }),
      m_configuration(dependencies.configuration.value_or(SignInConfiguration::fromBundle())),
      m_grantDependencies(std::move(dependencies.grant)) {
    m_settings = QVariantMap{
        {QString::fromLatin1(OAuth2Settings::ClientIdKey),
         QString::fromLatin1(SignInConfiguration::ClientId)},
        {QString::fromLatin1(OAuth2Settings::ClientSecretKey), QString()},
        {QString::fromLatin1(OAuth2Settings::TokenUriKey), m_configuration.tokenUri().toString()},
        {QString::fromLatin1(OAuth2Settings::RedirectUrisKey), QStringList{QStringLiteral("zuze2v")}},
        {QString::fromLatin1(OAuth2Settings::ScopeKey), QStringLiteral("offline_access")},
        {QString::fromLatin1(OAuth2Settings::UsePkceKey), true},
        {QString::fromLatin1(OAuth2Settings::KeychainKey), true},
    };
}

OAuthService::~OAuthService() = default;

std::shared_ptr<OAuthService> OAuthService::shared() {
    static const std::shared_ptr<OAuthService> instance = std::make_shared<OAuthService>();
    return instance;
}

OAuth2CodeGrant& OAuthService::oauth() {
    if (!m_oauth) {
        const User user(m_defaults);
        const QString link =
            user.authenticatedViaLogin() ? m_configuration.authorizeLink() : m_configuration.registerLink();
        m_settings.insert(QString::fromLatin1(OAuth2Settings::AuthorizeUriKey), link);
        m_oauth = std::make_unique<OAuth2CodeGrant>(m_settings, m_grantDependencies);
    }
    return *m_oauth;
}

void OAuthService::authorize(std::function<void(const OAuth2Result<bool>&)> callback) {
    oauth().authorize(std::move(callback));
}

void OAuthService::logout() {
    oauth().forgetTokens();
    m_tokens.signOut();
    if (m_clearCookies)
        m_clearCookies();
    qCInfo(lcAuth) << "the OAuth service forgot its tokens";
}
