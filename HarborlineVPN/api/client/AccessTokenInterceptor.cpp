#include "AccessTokenInterceptor.h"

#include "Crypto.h"
#include "Dispatch.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

AccessTokenInterceptor::AccessTokenInterceptor(AccessTokenScope scope, Context context)
    : m_scope(scope), m_context(std::move(context)) {}

void AccessTokenInterceptor::adapt(QNetworkRequest& request, const QByteArray& method,
                                   const QByteArray& body) {
    const QUrl url = request.url();
    if (!url.isValid() || url.host().isEmpty() || !m_context.hosts.isApiHost(url))
        return;

    const QString absolute = url.toString(QUrl::FullyEncoded);
    if (absolute.contains(QLatin1String("auth/token")) ||
        absolute.contains(QLatin1String("app/latest/version")))
        return;

    const QString username = usernameOf(request, method, body);
    const QString digest =
        tokenDigest(m_context.keys.loginHeaderSaltMac(), username,
                    username.isEmpty() && m_context.deviceId ? m_context.deviceId() : QString());
    m_sentAccessToken = m_context.tokens->iws_accessToken;
    request.setRawHeader("Authorization", "Bearer " + m_sentAccessToken.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Token", digest.toLatin1());
    // The bearer token never follows a redirect to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

void AccessTokenInterceptor::retry(const DataResponse& response,
                                   std::function<void(const RetryResult&)> completion) {
    const RequestError requestError = response.error.value_or(RequestError{});
    if (!response.url.isValid() || !m_context.hosts.isApiHost(response.url) || response.statusCode != 401) {
        completion(RetryResult::doNotRetryWithError(requestError));
        return;
    }
    TokenRenewal::Waiter waiter{m_scope, requestError, m_sentAccessToken, std::move(completion)};
    Dispatch::mainAsync([renewal = m_context.renewal, waiter = std::move(waiter)]() mutable {
        if (const auto running = renewal.lock()) {
            running->renewAfterUnauthorized(std::move(waiter));
        } else {
            waiter.completion(RetryResult::doNotRetryWithError(waiter.requestError));
        }
    });
}

QString AccessTokenInterceptor::tokenDigest(const QString& salt, const QString& username,
                                            const QString& deviceId) {
    return Crypto::md5Hex(salt + (username.isEmpty() ? deviceId : username));
}

QString AccessTokenInterceptor::usernameOf(const QNetworkRequest& request, const QByteArray& method,
                                           const QByteArray& body) {
    if (method == "POST") {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        if (!document.isObject())
            return {};
        const QJsonValue value = document.object().value(QStringLiteral("username"));
        return value.isString() ? value.toString() : QString();
    }
    const QUrlQuery query(request.url());
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto& [name, value] : items) {
        if (name == QLatin1String("username"))
            return value;
    }
    return {};
}
