#pragma once

#include "SignInAlerts.h"
#include "ApiResult.h"
#include "AppLaunchCase.h"
#include "AppManager.h"
#include "AppPreferences.h"
#include "AuthenticationCase.h"
#include "Crypto.h"
#include "ErrorSender.h"
#include "EventTracker.h"
#include "HttpResponseModel.h"
#include "Keel.h"
#include "MigrateToEmailOutcome.h"
#include "MigrateTokenResponseModel.h"
#include "NotificationCenter.h"
#include "OAuth2AuthorizationCode.h"
#include "OAuth2CodeGrant.h"
#include "OAuthServicing.h"
#include "PasswordResponseModel.h"
#include "PasswordResult.h"
#include "PreservedPreferences.h"
#include "ProfileResponseModel.h"
#include "ShouldMigrateToEmailCase.h"
#include "User.h"
#include "VPNAccount.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Networking;

// What the sign-in coordinator works with besides the collaborators of its
// constructor; an unset member takes the process's own.
struct SignInEnvironment {
    AppManager* tokens = nullptr;          // AppManager::shared()
    NotificationCenter* center = nullptr;  // the default centre
    std::optional<Crypto> crypto;          // over the build's keys
    std::shared_ptr<SignInAlerts> alerts; // SignInAlerts::shared() at each use
};

// The service every sign-in road goes through: it fetches and decrypts the
// chosen VPN account's password, stores the account, hands its credentials
// to the VPN SDK, the error reporter and analytics, and lands the user
// (finishSignIn()). It also finishes an OAuth sign-in (the redirect's code
// exchanged for the service's tokens, the profile stored), moves older
// accounts to the OAuth and e-mail sign-in, and decides at launch whether
// the stored session can be used.
//
// It keeps no state of its own: everything lands in the stores. Build it
// with makeDefault() (or the constructor, for tests) and hold it in a
// shared_ptr: each operation keeps it alive until its completion has run.
// Main thread only; every completion runs exactly once, on the main thread.
// Nothing it logs holds a password, token, code, cipher text or e-mail.
class UserAuthentication : public std::enable_shared_from_this<UserAuthentication> {
public:
    using PasswordCompletion = std::function<void(const PasswordResult&)>;
    using AuthenticationCompletion = std::function<void(const AuthenticationCase&)>;
    using LaunchCompletion = std::function<void(const AppLaunchCase&)>;
    using ExchangeCompletion = std::function<void(const ApiResult<std::optional<QString>>&)>;
    using MigrateTokenCompletion = std::function<void(const ApiResult<MigrateTokenResponseModel>&)>;
    using MigrateToEmailCompletion = std::function<void(const MigrateToEmailOutcome&)>;

    // Posted, without object, once a VPN account has become the active one.
    static constexpr const char* VPNAccountDidChangeNotification = "VPNAccountDidChangeNotification";
    // Posted by the landing: the object true (a bool), then none.
    static constexpr const char* ShowDashboardNotification = "ShowDashboard";
    static constexpr const char* FetchNotificationsNotification = "FetchNotifications";
    // Posted by the social sign-in screen with {"isOnboardingAuth": bool}.
    static constexpr const char* ShowOnboardingAuthNotification = "ShowOnboardingAuth";
    // Posted with a NotificationBarMessage for the notification bar.
    static constexpr const char* ShowNotificationNotification = "ShowNotification";
    // The stored API value the token migration imports.
    static constexpr const char* MigratedApiValueName = "dialer-api/authorization";

    // Back-end answers the sign-in roads tell apart.
    static constexpr qint64 NotMigratedToEmailCode = 1046;
    static constexpr qint64 AlreadyMigratedToEmailCode = 1422;

    UserAuthentication(Networking& networkingManager, PreservedPreferences preference, User user,
                       AppPreferences appPreference, EventTracker eventTracker, Keel keel, ErrorSender sentry,
                       std::shared_ptr<OAuthServicing> auth, SignInEnvironment environment = {});

    // Over the shared back-end client, new stores over the standard user
    // defaults and keychain, a default engine and tracker, the current
    // error-reporting hub and the shared OAuth service.
    static std::shared_ptr<UserAuthentication> makeDefault();

    User& user() { return m_user; }
    const PreservedPreferences& preference() const { return m_preference; }
    const EventTracker& eventTracker() const { return m_eventTracker; }

    // --- The VPN identity ---

    // Fetches and decrypts the VPN password of `username`. A failure sends
    // analytics event 33 (with `loginVia` and `method`, "login" and "email"
    // when absent); an answer of 1046 first marks the user as not migrated
    // to e-mail, a decrypted password marks them as migrated (after the
    // completion has run).
    void fetchVPNPassword(const QString& username, const std::optional<QString>& loginVia,
                          const std::optional<QString>& method, PasswordCompletion completion);
    // On success makes `account` the active one: saveAccount(),
    // applyCredentials(), then "VPNAccountDidChangeNotification" and
    // "PreferencesRefreshed". A failure changes nothing. Either way the
    // completion then receives the result unchanged.
    void handlePasswordResult(const PasswordResult& result, const VPNAccount& account,
                              PasswordCompletion completion);
    // Stores the account's user name, its password (keychain only), billing
    // data and, when it is a known status, its status.
    void saveAccount(const VPNAccount& account, const QString& password);
    // The SDK's credential, the error-report user and the analytics identity.
    void applyCredentials(const VPNAccount& account, const QString& password);
    // The post-login landing: "ShowDashboard" (true), "FetchNotifications",
    // signed in, migrated to FA, then the account's alert when it calls for
    // one (no VPN account at all, expired, disabled).
    void finishSignIn();

    // --- OAuth sign-in and token migration ---

    // Finishes an OAuth sign-in: the redirect is checked by the grant that
    // made the attempt (redirect URI, state, error, code by name), the code
    // exchanged at the back end, the tokens stored, the profile fetched and
    // stored. Completes with SingleSubscription, UserInfoError (the
    // exchange or the profile failed, or the exchange's answer was unusable)
    // or AuthError (the grant refused the redirect). Sends event 134.
    void handleOAuthRedirect(const QUrl& redirect, OAuth2CodeGrant& grant,
                             AuthenticationCompletion completion);
    // Sends the code to the back end's exchange ("/auth/token") with the
    // realm, the attempt's redirect URI and its PKCE verifier; the
    // completion receives the reply's encrypted token set, or the error.
    void exchangeAuthorizationCode(const OAuth2AuthorizationCode& code, ExchangeCompletion completion);
    // Stores the signed-in identity of a profile and a one-account list.
    void storeUserInfo(const ProfileResponseModel& profile);
    // Imports the stored API token at the back end and loads the returned
    // tokens into the OAuth grant; completes once the grant's authorization
    // has ended (its failure only sends event 136).
    void migrateToken(MigrateTokenCompletion completion);
    // Loads two tokens into the OAuth grant and authorises it; `done` (may
    // be empty) runs when the authorization has ended.
    void applyMigratedTokens(const QString& token, const QString& refreshToken,
                             std::function<void()> done = nullptr);

    // --- Launch check and migration to e-mail ---

    // After the token migration: on failure MigrateToFAError; else the
    // stored session (password stored and migrated to e-mail) or the check.
    void handleTokenMigration(const ApiResult<MigrateTokenResponseModel>& result,
                              LaunchCompletion completion);
    // Re-fetches the stored account's password when a uuid is known, asks
    // for the migration to e-mail when the back end wants it, and resumes.
    void checkOnLaunch(LaunchCompletion completion);
    // The final decision on the stored session.
    void resumeStoredSession(LaunchCompletion completion);
    // A password fetch as the migration to e-mail sees it.
    static ShouldMigrateToEmailCase completePasswordFetch(const PasswordResult& result);
    // Moves the account to e-mail sign-in, then fetches the stored account's
    // password again (1422, already migrated, counts as done).
    void migrateToEmail(MigrateToEmailCompletion completion);
    // "Migration Complete" in the notification bar (event 164).
    void showMigrationCompleteNotification();
    // The accounts whose user name equals the stored VPN user name exactly,
    // in their order; none when no user name is stored.
    QList<VPNAccount> accountsMatchingStoredUsername(const QList<VPNAccount>& accounts) const;

private:
    void handlePasswordReply(const ApiResult<HttpResponseModel<PasswordResponseModel>>& reply,
                             const QString& username, const std::optional<QString>& loginVia,
                             const std::optional<QString>& method, const PasswordCompletion& completion);
    void handleAuthTokenResponse(const ApiResult<std::optional<QString>>& reply,
                                 const AuthenticationCompletion& completion);
    void fetchUserInfo(std::function<void(const ApiResult<ProfileResponseModel>&)> completion);
    void continueAfterEmailMigration(const MigrateToEmailOutcome& outcome,
                                     const LaunchCompletion& completion);
    void fetchAndActivate(const VPNAccount& account, PasswordCompletion completion);
    std::shared_ptr<SignInAlerts> alerts() const;

    Networking& m_networking;
    PreservedPreferences m_preference;
    User m_user;
    AppPreferences m_appPreference;
    EventTracker m_eventTracker;
    Keel m_keel;
    ErrorSender m_sentry;
    std::shared_ptr<OAuthServicing> m_auth;
    AppManager& m_tokens;
    NotificationCenter& m_center;
    Crypto m_crypto;
    std::shared_ptr<SignInAlerts> m_alerts;
};
