#include "FirebaseRestAuth.h"

#include "FirebaseLogging.h"

#include <QJsonDocument>
#include <QMetaObject>
#include <QUrlQuery>

namespace {

qint64 expiresInSeconds(const QJsonValue& value) {
    bool ok = false;
    const qint64 seconds = value.isString() ? value.toString().toLongLong(&ok) : value.toInteger(-1);
    if (value.isString() && !ok)
        return -1;
    return seconds;
}

} // namespace

FirebaseRestAuth::FirebaseRestAuth(FirebaseOptions options, QNetworkAccessManager& network, QSslConfiguration ssl,
                                   Clock& clock, QObject* parent)
    : FirebaseAuth(parent), m_options(std::move(options)), m_http(network, std::move(ssl)), m_clock(clock) {}

FirebaseRestAuth::~FirebaseRestAuth() {
    m_http.abandonAll();
}

void FirebaseRestAuth::signInWithCustomToken(const QString& customToken, Completion completion) {
    if (!m_options.isComplete()) {
        answerLater([completion] {
            completion(FirebaseError::auth(FirebaseError::InvalidApiKey, QStringLiteral("no Firebase project")));
        });
        return;
    }
    const quint64 session = ++m_session;
    // A refresh under way belongs to the session this sign-in replaces: its
    // answer is dropped, and its callers wait for this sign-in instead.
    m_refreshing = false;
    m_signingIn = true;
    QJsonObject body{{QStringLiteral("token"), customToken}, {QStringLiteral("returnSecureToken"), true}};
    m_http.postJson(m_options.signInUrl(), body, this,
                    [this, session, completion = std::move(completion)](const FirebaseHttp::Reply& reply) {
                        if (session != m_session) {
                            completion(FirebaseError::auth(FirebaseError::InternalError,
                                                           QStringLiteral("a later sign-in or sign-out came first")));
                            return;
                        }
                        m_signingIn = false;
                        if (reply.status != 200) {
                            const FirebaseError error = errorOf(reply);
                            qCInfo(lcFirebase) << "custom-token sign-in failed:" << error;
                            signInFailed(error);
                            completion(error);
                            return;
                        }
                        const QString idToken = reply.body.value(QStringLiteral("idToken")).toString();
                        const QString refreshToken = reply.body.value(QStringLiteral("refreshToken")).toString();
                        const qint64 expiresIn = expiresInSeconds(reply.body.value(QStringLiteral("expiresIn")));
                        const QString uid = uidOfIdToken(idToken);
                        if (idToken.isEmpty() || refreshToken.isEmpty() || expiresIn <= 0 || uid.isEmpty()) {
                            const FirebaseError error = FirebaseError::auth(
                                FirebaseError::InternalError, QStringLiteral("the sign-in answer is incomplete"));
                            signInFailed(error);
                            completion(error);
                            return;
                        }
                        m_idToken = idToken;
                        m_refreshToken = refreshToken;
                        m_expiresAtMs = m_clock.monotonicMs() + expiresIn * 1000;
                        const bool changed = !m_user || m_user->uid() != uid;
                        m_user = FirebaseUser(uid);
                        qCInfo(lcFirebase) << "signed in to Firebase";
                        if (changed)
                            emit authStateChanged();
                        finishRefresh(std::nullopt);
                        completion(std::nullopt);
                    });
}

void FirebaseRestAuth::getIdToken(bool forceRefresh, IdTokenCompletion completion) {
    if (!m_user) {
        answerLater([completion] {
            completion(std::nullopt, FirebaseError::auth(FirebaseError::NoSignedInUser, QStringLiteral("signed out")));
        });
        return;
    }
    const std::int64_t marginMs = std::chrono::milliseconds(RefreshMargin).count();
    if (!forceRefresh && !m_refreshing && !m_signingIn && m_clock.monotonicMs() + marginMs < m_expiresAtMs) {
        answerLater([this, session = m_session, completion] {
            if (session == m_session && m_user)
                completion(m_idToken, std::nullopt);
            else
                completion(std::nullopt,
                           FirebaseError::auth(FirebaseError::NoSignedInUser, QStringLiteral("signed out")));
        });
        return;
    }
    m_waitingForRefresh.append(std::move(completion));
    if (!m_refreshing && !m_signingIn)
        refresh();
}

void FirebaseRestAuth::signInFailed(const FirebaseError& error) {
    if (m_waitingForRefresh.isEmpty())
        return;
    // The earlier session goes on: its refresh token serves the callers
    // that waited. Without one, they hear why.
    if (m_user && !m_refreshToken.isEmpty())
        refresh();
    else
        finishRefresh(error);
}

void FirebaseRestAuth::refresh() {
    m_refreshing = true;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), QString::fromLatin1(QUrl::toPercentEncoding(m_refreshToken)));
    const quint64 session = m_session;
    m_http.postForm(m_options.refreshUrl(), form.toString(QUrl::FullyEncoded).toLatin1(), this,
                    [this, session](const FirebaseHttp::Reply& reply) {
                        if (session != m_session)
                            return; // signOut() or a new sign-in took over the waiting callers
                        m_refreshing = false;
                        if (reply.status != 200) {
                            const FirebaseError error = errorOf(reply);
                            qCInfo(lcFirebase) << "ID-token refresh failed:" << error;
                            if (!error.isTransient()) {
                                // The session is over for good (revoked, disabled, expired).
                                m_user.reset();
                                m_idToken.clear();
                                m_refreshToken.clear();
                                ++m_session;
                                finishRefresh(FirebaseError::auth(FirebaseError::UserTokenExpired, error.description()));
                                emit authStateChanged();
                                return;
                            }
                            finishRefresh(error);
                            return;
                        }
                        const QString idToken = reply.body.value(QStringLiteral("id_token")).toString();
                        const QString refreshToken = reply.body.value(QStringLiteral("refresh_token")).toString();
                        const qint64 expiresIn = expiresInSeconds(reply.body.value(QStringLiteral("expires_in")));
                        if (idToken.isEmpty() || expiresIn <= 0) {
                            finishRefresh(FirebaseError::auth(FirebaseError::InternalError,
                                                              QStringLiteral("the refresh answer is incomplete")));
                            return;
                        }
                        m_idToken = idToken;
                        if (!refreshToken.isEmpty())
                            m_refreshToken = refreshToken;
                        m_expiresAtMs = m_clock.monotonicMs() + expiresIn * 1000;
                        finishRefresh(std::nullopt);
                    });
}

void FirebaseRestAuth::finishRefresh(const std::optional<FirebaseError>& error) {
    const QList<IdTokenCompletion> waiting = std::exchange(m_waitingForRefresh, {});
    for (const IdTokenCompletion& completion : waiting) {
        if (error)
            completion(std::nullopt, error);
        else
            completion(m_idToken, std::nullopt);
    }
}

std::optional<FirebaseError> FirebaseRestAuth::signOut() {
    ++m_session;
    m_refreshing = false;
    m_signingIn = false;
    const bool wasSignedIn = m_user.has_value();
    m_user.reset();
    m_idToken.clear();
    m_refreshToken.clear();
    m_expiresAtMs = 0;
    finishRefresh(FirebaseError::auth(FirebaseError::NoSignedInUser, QStringLiteral("signed out")));
    if (wasSignedIn)
        emit authStateChanged();
    return std::nullopt;
}

QString FirebaseRestAuth::uidOfIdToken(const QString& idToken) {
    const QStringList parts = idToken.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    const QByteArray::FromBase64Result payload = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!payload)
        return {};
    const QJsonDocument claims = QJsonDocument::fromJson(*payload);
    if (!claims.isObject())
        return {};
    const QString uid = claims.object().value(QStringLiteral("user_id")).toString();
    return uid.isEmpty() ? claims.object().value(QStringLiteral("sub")).toString() : uid;
}

FirebaseError FirebaseRestAuth::errorOf(const FirebaseHttp::Reply& reply) {
    if (reply.status == 0)
        return FirebaseError::auth(FirebaseError::NetworkError, reply.failure);
    const QString message = FirebaseHttp::errorMessage(reply.body);
    const QString status = FirebaseHttp::errorStatus(reply.body);
    // The service's messages start with a code ("INVALID_CUSTOM_TOKEN : ...").
    const QString code = message.section(QLatin1Char(' '), 0, 0);
    const QString description = QStringLiteral("HTTP %1 %2").arg(reply.status).arg(code.isEmpty() ? status : code);
    if (reply.status == 429 || code == QLatin1String("TOO_MANY_ATTEMPTS_TRY_LATER"))
        return FirebaseError::auth(FirebaseError::TooManyRequests, description);
    if (reply.status >= 500)
        return FirebaseError::auth(FirebaseError::InternalError, description);
    if (code == QLatin1String("INVALID_CUSTOM_TOKEN"))
        return FirebaseError::auth(FirebaseError::InvalidCustomToken, description);
    if (code == QLatin1String("CREDENTIAL_MISMATCH"))
        return FirebaseError::auth(FirebaseError::CustomTokenMismatch, description);
    if (code == QLatin1String("USER_DISABLED"))
        return FirebaseError::auth(FirebaseError::UserDisabled, description);
    if (code == QLatin1String("TOKEN_EXPIRED") || code == QLatin1String("INVALID_REFRESH_TOKEN") ||
        code == QLatin1String("USER_NOT_FOUND") || status == QLatin1String("invalid_grant"))
        return FirebaseError::auth(FirebaseError::UserTokenExpired, description);
    if (message.startsWith(QLatin1String("API key not valid")) || code == QLatin1String("API_KEY_INVALID"))
        return FirebaseError::auth(FirebaseError::InvalidApiKey, description);
    return FirebaseError::auth(FirebaseError::InvalidCustomToken, description);
}

void FirebaseRestAuth::answerLater(std::function<void()> fn) {
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}
