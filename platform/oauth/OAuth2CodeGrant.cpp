#include "OAuth2CodeGrant.h"

#include "OAuth2Pkce.h"
#include "OAuth2TokenStorage.h"
#include "OAuthLogging.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <algorithm>
#include <utility>

struct OAuth2CodeGrant::Attempt {
    QString state;
    QString codeVerifier;
    QString redirectUri;
    QUrl url;
    CodeCallback callback;
};

struct OAuth2CodeGrant::PendingRequest {
    QPointer<QNetworkReply> reply;
    AuthorizeCallback callback;
};

namespace {

using Kind = OAuth2Error::Kind;

bool isRoot(const QString& path) {
    return path.isEmpty() || path == QLatin1String("/");
}

// The redirect goes to the expected URI: same scheme, host, port and path,
// no user information. Query and fragment are the answer, not the address.
bool goesTo(const QUrl& redirect, const QUrl& expected) {
    if (!redirect.isValid() || !expected.isValid() || redirect.scheme().isEmpty())
        return false;
    if (redirect.scheme().compare(expected.scheme(), Qt::CaseInsensitive) != 0)
        return false;
    if (redirect.host().compare(expected.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (redirect.port() != expected.port() || !redirect.userInfo().isEmpty())
        return false;
    const QString have = redirect.path();
    const QString want = expected.path();
    return have == want || (isRoot(have) && isRoot(want));
}

QByteArray formBody(const QList<QPair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body.append('&');
        body.append(QUrl::toPercentEncoding(name));
        body.append('=');
        body.append(QUrl::toPercentEncoding(value));
    }
    return body;
}

} // namespace

OAuth2CodeGrant::OAuth2CodeGrant(const QVariantMap& settings) : OAuth2CodeGrant(settings, Dependencies{}) {}

OAuth2CodeGrant::OAuth2CodeGrant(const QVariantMap& settings, Dependencies dependencies)
    : m_settings(OAuth2Settings::fromMap(settings)),
      m_network(dependencies.network ? std::move(dependencies.network)
                                     : std::make_shared<QNetworkAccessManager>()),
      m_ssl(std::move(dependencies.sslConfiguration)),
      m_clock(dependencies.clock ? *dependencies.clock : Clock::defaultClock()),
      m_timeout(dependencies.timeout) {
    if (m_settings.keychain) {
        Keychain keychain =
            dependencies.keychain.value_or(Keychain(QString::fromLatin1(OAuth2TokenStorage::KeychainPrefix)));
        m_storage = std::make_unique<OAuth2TokenStorage>(
            std::move(keychain),
            OAuth2TokenStorage::itemKey(m_settings.clientId, m_settings.tokenUri.toString()));
        m_tokens = m_storage->load().value_or(OAuth2Tokens{});
    }
}

OAuth2CodeGrant::~OAuth2CodeGrant() {
    // Internal continuations check m_alive and stop; the callers' callbacks
    // still hear that their operation ended.
    *m_alive = false;
    const OAuth2Error cancelled(Kind::Cancelled);
    auto requests = std::exchange(m_requests, {});
    for (const auto& request : requests) {
        if (request->reply) {
            QObject::disconnect(request->reply, nullptr, nullptr, nullptr);
            request->reply->abort();
            request->reply->deleteLater();
        }
    }
    for (const auto& request : requests) {
        if (request->callback)
            request->callback(OAuth2Result<bool>::failure(cancelled));
    }
    if (auto attempt = std::move(m_attempt); attempt && attempt->callback)
        attempt->callback(OAuth2Result<OAuth2AuthorizationCode>::failure(cancelled));
    for (const auto& callback : std::exchange(m_authorizeCallbacks, {}))
        callback(OAuth2Result<bool>::failure(cancelled));
}

void OAuth2CodeGrant::setAuthorizer(Authorizer authorizer) {
    m_authorizer = std::move(authorizer);
}

void OAuth2CodeGrant::setAccessToken(const QString& token) {
    m_tokens.accessToken = token;
    m_tokens.accessTokenExpiry.reset();
    storeTokens();
}

void OAuth2CodeGrant::setRefreshToken(const QString& token) {
    m_tokens.refreshToken = token;
    storeTokens();
}

bool OAuth2CodeGrant::hasUnexpiredAccessToken() const {
    if (m_tokens.accessToken.isEmpty())
        return false;
    return !m_tokens.accessTokenExpiry || *m_tokens.accessTokenExpiry > m_clock.now();
}

void OAuth2CodeGrant::authorize(AuthorizeCallback callback) {
    m_authorizeCallbacks.push_back(std::move(callback));
    if (m_authorizeCallbacks.size() > 1)
        return; // joins the authorization that runs
    if (hasUnexpiredAccessToken()) {
        finishAuthorize(OAuth2Result<bool>::success(true));
        return;
    }
    if (m_tokens.refreshToken.isEmpty()) {
        authorizeInteractively();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    refreshTokens([this, alive](const OAuth2Result<bool>& result) {
        const auto live = alive.lock();
        if (!live || !*live)
            return;
        if (!result.isSuccess() && result.error().kind() == Kind::TokenRequestRejected) {
            // refreshTokens() has dropped the refused refresh token.
            authorizeInteractively();
            return;
        }
        finishAuthorize(result);
    });
}

void OAuth2CodeGrant::authorizeInteractively() {
    if (!m_authorizer) {
        finishAuthorize(OAuth2Result<bool>::failure(OAuth2Error(Kind::NoAuthorizer)));
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    requestAuthorizationCode([this, alive](const OAuth2Result<OAuth2AuthorizationCode>& code) {
        const auto live = alive.lock();
        if (!live || !*live)
            return;
        if (!code.isSuccess()) {
            finishAuthorize(OAuth2Result<bool>::failure(code.error()));
            return;
        }
        exchangeCodeForToken(code.value(), [this, alive](const OAuth2Result<bool>& result) {
            const auto stillLive = alive.lock();
            if (stillLive && *stillLive)
                finishAuthorize(result);
        });
    });
}

void OAuth2CodeGrant::finishAuthorize(const OAuth2Result<bool>& result) {
    for (const auto& callback : std::exchange(m_authorizeCallbacks, {}))
        callback(result);
}

QUrl OAuth2CodeGrant::requestAuthorizationCode(CodeCallback callback) {
    if (m_attempt) {
        finishAttempt(OAuth2Result<OAuth2AuthorizationCode>::failure(
            OAuth2Error(Kind::Cancelled, QStringLiteral("A newer sign-in replaced this one."))));
    }
    auto attempt = std::make_unique<Attempt>();
    attempt->state = OAuth2Pkce::makeState();
    if (m_settings.usePkce)
        attempt->codeVerifier = OAuth2Pkce::makeVerifier();
    attempt->callback = std::move(callback);
    attempt->url = authorizeUrl(*attempt);
    for (const auto& [name, value] : QUrlQuery(attempt->url).queryItems(QUrl::FullyDecoded)) {
        if (name == QLatin1String("redirect_uri"))
            attempt->redirectUri = value;
    }
    const QUrl url = attempt->url;
    m_attempt = std::move(attempt);
    qCInfo(lcOAuth) << "authorization started at" << url.host() << url.path();
    if (m_authorizer)
        m_authorizer(url);
    return url;
}

QUrl OAuth2CodeGrant::authorizeUrl(const Attempt& attempt) const {
    QUrl url = m_settings.authorizeUri;
    QUrlQuery query(url);
    auto addIfMissing = [&query](const QString& name, const QString& value) {
        if (!query.hasQueryItem(name) && !value.isEmpty())
            query.addQueryItem(name, value);
    };
    addIfMissing(QStringLiteral("response_type"), QStringLiteral("code"));
    addIfMissing(QStringLiteral("client_id"), m_settings.clientId);
    addIfMissing(QStringLiteral("redirect_uri"), m_settings.redirectUris.value(0));
    addIfMissing(QStringLiteral("scope"), m_settings.scope);
    query.removeAllQueryItems(QStringLiteral("state"));
    query.addQueryItem(QStringLiteral("state"), attempt.state);
    if (m_settings.usePkce) {
        query.removeAllQueryItems(QStringLiteral("code_challenge"));
        query.removeAllQueryItems(QStringLiteral("code_challenge_method"));
        query.addQueryItem(QStringLiteral("code_challenge"), OAuth2Pkce::challengeS256(attempt.codeVerifier));
        query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    }
    url.setQuery(query);
    return url;
}

OAuth2Result<OAuth2AuthorizationCode> OAuth2CodeGrant::handleRedirectURL(const QUrl& redirect) {
    using Result = OAuth2Result<OAuth2AuthorizationCode>;
    if (!m_attempt) {
        qCInfo(lcOAuth) << "a redirect arrived while no authorization was waiting";
        return Result::failure(OAuth2Error(Kind::NotAuthorizing));
    }
    if (!goesTo(redirect, QUrl(m_attempt->redirectUri))) {
        qCWarning(lcOAuth) << "refused a redirect to another address than the attempt's";
        return Result::failure(OAuth2Error(Kind::InvalidRedirectURI));
    }

    const QUrlQuery query(redirect);
    const QStringList states = query.allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    const QStringList errors = query.allQueryItemValues(QStringLiteral("error"), QUrl::FullyDecoded);
    const QStringList codes = query.allQueryItemValues(QStringLiteral("code"), QUrl::FullyDecoded);

    std::optional<Result> result;
    if (states.size() != 1 || states.first() != m_attempt->state) {
        qCWarning(lcOAuth) << "refused a redirect whose state is not the attempt's";
        result = Result::failure(OAuth2Error(Kind::InvalidState));
    } else if (!errors.isEmpty()) {
        const QString description =
            query.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
        qCInfo(lcOAuth) << "the sign-in service answered with an error:" << errors.first();
        result = Result::failure(OAuth2Error(Kind::AuthorizationRejected, description, errors.first()));
    } else if (codes.size() != 1 || codes.first().isEmpty()) {
        qCWarning(lcOAuth) << "refused a redirect without exactly one code";
        result = Result::failure(OAuth2Error(Kind::MissingCode));
    } else {
        OAuth2AuthorizationCode code;
        code.code = codes.first();
        code.redirectUri = m_attempt->redirectUri;
        code.codeVerifier = m_attempt->codeVerifier;
        code.redirectUrl = redirect;
        qCInfo(lcOAuth) << "accepted the redirect of the authorization";
        result = Result::success(code);
    }
    finishAttempt(*result);
    return *result;
}

void OAuth2CodeGrant::abortAuthorization() {
    if (m_attempt)
        finishAttempt(OAuth2Result<OAuth2AuthorizationCode>::failure(OAuth2Error(Kind::Cancelled)));
}

void OAuth2CodeGrant::finishAttempt(const OAuth2Result<OAuth2AuthorizationCode>& result) {
    const std::unique_ptr<Attempt> attempt = std::move(m_attempt);
    if (attempt && attempt->callback)
        attempt->callback(result);
}

void OAuth2CodeGrant::exchangeCodeForToken(const OAuth2AuthorizationCode& code, AuthorizeCallback callback) {
    QList<QPair<QString, QString>> form{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                        {QStringLiteral("code"), code.code}};
    if (!code.redirectUri.isEmpty())
        form.append({QStringLiteral("redirect_uri"), code.redirectUri});
    if (!m_settings.clientId.isEmpty())
        form.append({QStringLiteral("client_id"), m_settings.clientId});
    if (!m_settings.clientSecret.isEmpty())
        form.append({QStringLiteral("client_secret"), m_settings.clientSecret});
    if (!code.codeVerifier.isEmpty())
        form.append({QStringLiteral("code_verifier"), code.codeVerifier});
    postTokenRequest(form, std::move(callback));
}

void OAuth2CodeGrant::refreshTokens(AuthorizeCallback callback) {
    if (m_tokens.refreshToken.isEmpty()) {
        callback(OAuth2Result<bool>::failure(OAuth2Error(Kind::NoRefreshToken)));
        return;
    }
    QList<QPair<QString, QString>> form{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                        {QStringLiteral("refresh_token"), m_tokens.refreshToken}};
    if (!m_settings.clientId.isEmpty())
        form.append({QStringLiteral("client_id"), m_settings.clientId});
    if (!m_settings.clientSecret.isEmpty())
        form.append({QStringLiteral("client_secret"), m_settings.clientSecret});
    std::weak_ptr<bool> alive = m_alive;
    postTokenRequest(form, [this, alive, callback = std::move(callback)](const OAuth2Result<bool>& result) {
        const auto live = alive.lock();
        if (live && *live && !result.isSuccess() && result.error().kind() == Kind::TokenRequestRejected) {
            // The server refused the refresh token: it is of no further use.
            qCInfo(lcOAuth) << "the refresh token was refused and is dropped";
            m_tokens.refreshToken.clear();
            m_tokens.accessToken.clear();
            m_tokens.accessTokenExpiry.reset();
            storeTokens();
        }
        callback(result);
    });
}

void OAuth2CodeGrant::postTokenRequest(const QList<QPair<QString, QString>>& form,
                                       AuthorizeCallback callback) {
    if (m_settings.tokenUri.scheme() != QLatin1String("https")) {
        qCWarning(lcOAuth) << "refused to send a token request to an endpoint without TLS";
        callback(OAuth2Result<bool>::failure(
            OAuth2Error(Kind::TokenRequestFailed, QStringLiteral("The token endpoint must use https."))));
        return;
    }
    QNetworkRequest request(m_settings.tokenUri);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));
    if (m_ssl)
        request.setSslConfiguration(*m_ssl);

    QNetworkReply* reply = m_network->post(request, formBody(form));
    auto pending = std::make_shared<PendingRequest>(PendingRequest{reply, std::move(callback)});
    m_requests.push_back(pending);
    qCDebug(lcOAuth) << "token request sent to" << m_settings.tokenUri.host() << m_settings.tokenUri.path();

    std::weak_ptr<bool> alive = m_alive;
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, alive, pending, reply] {
        reply->deleteLater();
        const auto live = alive.lock();
        if (!live || !*live)
            return;
        m_requests.erase(std::remove(m_requests.begin(), m_requests.end(), pending), m_requests.end());
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int httpStatus = status.isValid() ? status.toInt() : 0;
        const QByteArray body = reply->readAll();
        const OAuth2Result<OAuth2TokenResponse> parsed =
            OAuth2TokenResponse::parse(httpStatus, body, httpStatus == 0 ? reply->errorString() : QString());
        const AuthorizeCallback done = std::move(pending->callback);
        if (!parsed.isSuccess()) {
            qCInfo(lcOAuth) << "token request failed:" << kindName(parsed.error().kind()) << "status"
                            << httpStatus;
            done(OAuth2Result<bool>::failure(parsed.error()));
            return;
        }
        takeTokenResponse(parsed.value());
        done(OAuth2Result<bool>::success(true));
    });
}

void OAuth2CodeGrant::takeTokenResponse(const OAuth2TokenResponse& response) {
    m_tokens.accessToken = response.accessToken;
    m_tokens.tokenType = response.tokenType;
    if (response.expiresIn)
        m_tokens.accessTokenExpiry = m_clock.now().addSecs(*response.expiresIn);
    else
        m_tokens.accessTokenExpiry.reset();
    if (response.refreshToken)
        m_tokens.refreshToken = *response.refreshToken;
    storeTokens();
    qCInfo(lcOAuth) << "new tokens received";
}

void OAuth2CodeGrant::forgetTokens() {
    m_tokens = OAuth2Tokens{};
    if (m_storage)
        m_storage->remove();
    qCInfo(lcOAuth) << "tokens forgotten";
}

void OAuth2CodeGrant::storeTokens() {
    if (m_storage)
        m_storage->save(m_tokens);
}
