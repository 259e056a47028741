#include "TokenRenewal.h"

#include "ApiLogging.h"
#include "AppPreferences.h"
#include "AuthObject.h"
#include "Crypto.h"
#include "TokenResponse.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

TokenRenewal::TokenRenewal(std::shared_ptr<HttpTransport> transport, BackendHosts hosts, AppManager& tokens,
                           UserDefaults& defaults, BundleInfo bundle, HarborlineVPNKeys keys)
    : m_transport(std::move(transport)), m_hosts(std::move(hosts)), m_tokens(tokens), m_defaults(defaults),
      m_bundle(std::move(bundle)), m_keys(std::move(keys)) {}

void TokenRenewal::setSessionExpiredHandler(std::function<void()> handler) {
    m_sessionExpired = std::move(handler);
}

void TokenRenewal::renewAfterUnauthorized(Waiter waiter) {
    if (m_renewing) {
        m_waiters.append(std::move(waiter));
        return;
    }
    if (!waiter.sentAccessToken.isEmpty() && !m_tokens.iws_accessToken.isEmpty() &&
        waiter.sentAccessToken != m_tokens.iws_accessToken) {
        qCDebug(lcApi) << "401 for a token renewed since; no new renewal";
        waiter.completion(RetryResult::doNotRetry());
        return;
    }
    m_waiters.append(std::move(waiter));
    start();
}

void TokenRenewal::start() {
    m_renewing = true;
    const std::optional<QDateTime> end = m_tokens.refreshTokenEnd();
    if (!end) {
        qCWarning(lcApi) << "401 with no creation time for the stored tokens; not renewed";
        finish(Outcome::NotRenewed);
        return;
    }
    if (*end < m_transport->clock().now()) {
        qCInfo(lcApi) << "the refresh token has run out; signing out";
        if (m_sessionExpired) {
            m_sessionExpired();
        } else {
            qCWarning(lcApi) << "no sign-out handler is registered";
        }
        finish(Outcome::NotRenewed);
        return;
    }

    const QJsonObject parameters{{QStringLiteral("refresh_token"), m_tokens.iws_refreshToken},
                                 {QStringLiteral("realm"), QString::fromLatin1(Realm)}};
    QNetworkRequest request(BackendHosts::httpsUrl(m_hosts.api(), QString::fromLatin1(Path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const quint64 generation = m_tokens.sessionGeneration();
    const std::weak_ptr<bool> alive = m_alive;
    qCDebug(lcApi) << "renewing the token pair";
    m_transport->send(request, "POST", QJsonDocument(parameters).toJson(QJsonDocument::Compact), false,
                      [this, alive, generation](const DataResponse& response) {
                          if (alive.expired())
                              return;
                          handleReply(response, generation);
                      });
}

void TokenRenewal::handleReply(const DataResponse& response, quint64 generation) {
    if (response.error) {
        qCWarning(lcApi) << "the token renewal failed:" << response.error->localizedDescription;
        finish(Outcome::Failed, response.error);
        return;
    }
    if (response.data.isEmpty()) {
        qCWarning(lcApi) << "refresh token response error: no data, status"
                         << response.statusCode.value_or(0);
        finish(Outcome::NotRenewed);
        return;
    }
    QString error;
    const std::optional<TokenResponse> reply = JsonDecoder::decodeData<TokenResponse>(response.data, &error);
    if (!reply) {
        qCWarning(lcApi).noquote() << "error in decoding refresh token:" << error;
        finish(Outcome::NotRenewed);
        return;
    }
    const QString code = reply->body.code.value_or(QString());
    qCDebug(lcApi) << "refresh token response: response code" << reply->header.code
                   << "encrypted pair present:" << !code.isEmpty();
    if (code.isEmpty()) {
        finish(Outcome::NotRenewed);
        return;
    }
    const std::optional<QString> plain = Crypto(m_keys).aesGcmDecrypt(code);
    if (!plain) {
        qCWarning(lcApi) << "the renewed token pair does not decrypt";
        finish(Outcome::NotRenewed);
        return;
    }
    const std::optional<AuthObject> record = JsonDecoder::decodeData<AuthObject>(plain->toUtf8(), &error);
    if (!record) {
        qCWarning(lcApi).noquote() << error << "in decrypting refresh token";
        finish(Outcome::NotRenewed);
        return;
    }
    if (record->accessToken.value_or(QString()).isEmpty()) {
        qCWarning(lcApi) << "the renewed token pair holds no access token";
        finish(Outcome::NotRenewed);
        return;
    }
    if (generation != m_tokens.sessionGeneration()) {
        qCInfo(lcApi) << "the token renewal finished after sign-out; nothing stored";
        finish(Outcome::NotRenewed);
        return;
    }
    store(*record);
    finish(Outcome::Renewed);
}

void TokenRenewal::store(const AuthObject& record) {
    AppPreferences preferences(m_defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix)),
                               NotificationCenter::defaultCenter(), m_bundle);
    QSet<QString> written;
    for (const Waiter& waiter : std::as_const(m_waiters)) {
        const QString name = m_bundle.releaseCode() + QStringLiteral("_API_") + waiter.scope.rawValue();
        if (written.contains(name))
            continue;
        written.insert(name);
        if (!preferences.keychain().set(*record.accessToken, name))
            qCWarning(lcApi) << "could not keep the renewed access token in the keychain";
    }
    m_tokens.save(record, false);
}

void TokenRenewal::finish(Outcome outcome, const std::optional<RequestError>& renewalError) {
    const QList<Waiter> waiters = std::exchange(m_waiters, {});
    m_renewing = false;
    for (const Waiter& waiter : waiters) {
        switch (outcome) {
        case Outcome::Renewed:
            waiter.completion(RetryResult::doNotRetry());
            break;
        case Outcome::Failed:
            waiter.completion(RetryResult::doNotRetryWithError(*renewalError));
            break;
        case Outcome::NotRenewed:
            waiter.completion(RetryResult::doNotRetryWithError(waiter.requestError));
            break;
        }
    }
}
