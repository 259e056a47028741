#pragma once

#include "AccessTokenScope.h"
#include "AppManager.h"
#include "BackendHosts.h"
#include "DataResponse.h"
#include "HarborlineVPNKeys.h"
#include "RetryResult.h"
#include "TokenRenewal.h"

#include <QNetworkRequest>

#include <functional>
#include <memory>

// Authorises the requests of one back-end call and watches for the API host
// answering 401. One interceptor goes with each request.
//
// adapt() stamps requests for the API host with "Authorization" (the bearer
// token of the token store, read at that moment), "Content-Type"
// ("application/json") and "Token": the MD5 hex digest of the build's header
// salt followed by the request's user name (the "username" of a POST's JSON
// body, or the first "username" query item of any other request) or, when
// there is none, the device id. The code exchange ("auth/token") and the
// latest-version check ("app/latest/version") go without these headers, and
// so does every request to another host.
//
// retry() hands a 401 of the API host to the token renewal; every other
// failure ends with its own error. It never asks for the request to be sent
// again.
class AccessTokenInterceptor {
public:
    struct Context {
        BackendHosts hosts;
        AppManager* tokens = nullptr;
        // Weak: requests in flight must not keep the client's network
        // manager (which owns them) alive.
        std::weak_ptr<TokenRenewal> renewal;
        std::function<QString()> deviceId;
        HarborlineVPNKeys keys;
    };

    AccessTokenInterceptor(AccessTokenScope scope, Context context);

    void adapt(QNetworkRequest& request, const QByteArray& method, const QByteArray& body);

    // Calls `completion` exactly once, on the main thread.
    void retry(const DataResponse& response, std::function<void(const RetryResult&)> completion);

    // The "Token" header value for a user name (or, when it is empty, the
    // device id).
    static QString tokenDigest(const QString& salt, const QString& username, const QString& deviceId);

    AccessTokenScope scope() const { return m_scope; }

private:
    static QString usernameOf(const QNetworkRequest& request, const QByteArray& method,
                              const QByteArray& body);

    AccessTokenScope m_scope;
    Context m_context;
    QString m_sentAccessToken;
};
