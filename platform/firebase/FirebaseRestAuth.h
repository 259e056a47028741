#pragma once

#include "Clock.h"
#include "FirebaseAuth.h"
#include "FirebaseHttp.h"
#include "FirebaseOptions.h"

#include <QList>

// Firebase Auth over its REST interface: custom-token sign-in at the
// Identity Toolkit service, ID-token refresh at the secure-token service.
// The session lives in memory only (the application signs in again at each
// start); tokens are never logged or stored.
class FirebaseRestAuth : public FirebaseAuth {
    Q_OBJECT
public:
    // An ID token this close to its end is refreshed before use.
    static constexpr std::chrono::seconds RefreshMargin{300};

    FirebaseRestAuth(FirebaseOptions options, QNetworkAccessManager& network, QSslConfiguration ssl,
                     Clock& clock = Clock::defaultClock(), QObject* parent = nullptr);
    // Abandons the requests under way: the callers still waiting for an ID
    // token hear nothing more.
    ~FirebaseRestAuth() override;

    void signInWithCustomToken(const QString& customToken, Completion completion) override;
    std::optional<FirebaseUser> currentUser() const override { return m_user; }
    void getIdToken(bool forceRefresh, IdTokenCompletion completion) override;
    std::optional<FirebaseError> signOut() override;

    // The user id in an ID token's claims ("user_id", else "sub"); empty
    // when the token is not a readable JWT. The signature is not checked:
    // the id only names the session.
    static QString uidOfIdToken(const QString& idToken);
    // The error of a failed sign-in or refresh answer.
    static FirebaseError errorOf(const FirebaseHttp::Reply& reply);

private:
    void refresh();
    void finishRefresh(const std::optional<FirebaseError>& error);
    void signInFailed(const FirebaseError& error);
    void answerLater(std::function<void()> fn);

    FirebaseOptions m_options;
    FirebaseHttp m_http;
    Clock& m_clock;
    std::optional<FirebaseUser> m_user;
    QString m_idToken;
    QString m_refreshToken;
    std::int64_t m_expiresAtMs = 0;
    // Bumped at every sign-in and sign-out, so late answers of an older
    // session are dropped.
    quint64 m_session = 0;
    // Callers waiting for an ID token: answered by the refresh under way,
    // or, when a sign-in begins meanwhile, by that sign-in's outcome.
    QList<IdTokenCompletion> m_waitingForRefresh;
    bool m_refreshing = false;
    bool m_signingIn = false;
};
