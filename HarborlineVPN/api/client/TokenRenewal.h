#pragma once

#include "AccessTokenScope.h"
#include "AppManager.h"
#include "BackendHosts.h"
#include "BundleInfo.h"
#include "Clock.h"
#include "DataResponse.h"
#include "HarborlineVPNKeys.h"
#include "HttpTransport.h"
#include "RetryResult.h"
#include "UserDefaults.h"

#include <QList>

#include <functional>
#include <memory>

// Renews the token pair after the API host answered 401.
//
// One renewal runs at a time: requests that meet a 401 while one runs wait
// for it, and every one of them is answered exactly once, whatever the road:
// - the refresh token has run out: the sign-out handler runs (the log-out
//   flow of the application) and nothing is renewed;
// - no creation time is stored for the pair, the renewal's reply is empty,
//   does not decode, carries no code, does not decrypt or holds no access
//   token: nothing is stored and each request keeps its own error;
// - the renewal fails in transport: each request ends with that error;
// - the renewal succeeds: the new pair goes to the token store and the new
//   access token to the keychain item of each waiting request's scope; each
//   request still ends with its own 401 error, and later requests carry the
//   new token.
// A renewal that finishes after a sign-out stores nothing.
//
// Runs on the main thread. Nothing it logs holds a token, a cipher text or
// the reply's texts.
class TokenRenewal {
public:
    struct Waiter {
        AccessTokenScope scope = AccessTokenScope::None;
        // The error the request failed with.
        RequestError requestError;
        // The access token the request carried.
        QString sentAccessToken;
        std::function<void(const RetryResult&)> completion;
    };

    // The realm sent with every renewal.
    static constexpr const char* Realm = "HarborlineVPN";
    static constexpr const char* Path = "/refresh/token";

    TokenRenewal(std::shared_ptr<HttpTransport> transport, BackendHosts hosts, AppManager& tokens,
                 UserDefaults& defaults = UserDefaults::standard(), BundleInfo bundle = BundleInfo::main(),
                 HarborlineVPNKeys keys = HarborlineVPNKeys());

    // Runs when the refresh token has run out (the application's log-out
    // flow, which asks first when the VPN is up).
    void setSessionExpiredHandler(std::function<void()> handler);

    // Joins the running renewal, or starts one. A request that carried an
    // access token that has been replaced since is answered at once: the
    // token it met has already been renewed.
    void renewAfterUnauthorized(Waiter waiter);

    bool isRenewing() const { return m_renewing; }

private:
    enum class Outcome { Renewed, Failed, NotRenewed };

    void start();
    void handleReply(const DataResponse& response, quint64 generation);
    void finish(Outcome outcome, const std::optional<RequestError>& renewalError = std::nullopt);
    void store(const struct AuthObject& record);

    std::shared_ptr<HttpTransport> m_transport;
    BackendHosts m_hosts;
    AppManager& m_tokens;
    UserDefaults& m_defaults;
    BundleInfo m_bundle;
    HarborlineVPNKeys m_keys;
    std::function<void()> m_sessionExpired;
    QList<Waiter> m_waiters;
    bool m_renewing = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
