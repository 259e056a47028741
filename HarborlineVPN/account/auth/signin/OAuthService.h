#pragma once

#include "AppManager.h"
#include "OAuth2CodeGrant.h"
#include "OAuthServicing.h"
#include "SignInConfiguration.h"
#include "User.h"

#include <QVariantMap>

#include <functional>
#include <memory>

class Networking;

// The one OAuth authorization-code grant (with PKCE) of the application:
// the token migration authorises through it and the sign-out makes it forget
// its tokens. The sign-in screens build grants of their own.
//
// The grant is built on first use, with the authorize link when the user
// signed in through the login page ("UserPreferences.authenticatedViaLogin")
// and the register link otherwise; the choice holds for the process. The
// grant keeps its tokens in the keychain.
//
// Main thread only.
class OAuthService : public OAuthServicing {
public:
    struct Dependencies {
        UserDefaults* defaults = nullptr; // the standard store
        AppManager* tokens = nullptr;     // AppManager::shared()
        // Removes the web sign-in's cookies at sign-out; Networking's
        // clearCookies() of the shared client when none is given.
        std::function<void()> clearCookies;
        std::optional<SignInConfiguration> configuration; // fromBundle()
        OAuth2CodeGrant::Dependencies grant;
    };

    OAuthService();
    explicit OAuthService(Dependencies dependencies);
    ~OAuthService() override;

    // The process's service, made on first use and kept for the process.
    static std::shared_ptr<OAuthService> shared();

    // The grant's settings: "client_id", "client_secret", "token_uri",
    // "redirect_uris", "scope", "use_pkce", "keychain", and "authorize_uri"
    // once the grant is built.
    const QVariantMap& settings() const { return m_settings; }

    OAuth2CodeGrant& oauth() override;
    void authorize(std::function<void(const OAuth2Result<bool>&)> callback) override;
    // Forgets the grant's tokens (building it first when needed), signs the
    // token store out (memory, keychain and settings) and removes the
    // cookies of the web sign-in.
    void logout() override;

private:
    UserDefaults& m_defaults;
    AppManager& m_tokens;
    std::function<void()> m_clearCookies;
    SignInConfiguration m_configuration;
    OAuth2CodeGrant::Dependencies m_grantDependencies;
    QVariantMap m_settings;
    std::unique_ptr<OAuth2CodeGrant> m_oauth;
};
