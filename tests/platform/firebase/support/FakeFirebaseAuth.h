#pragma once

#include "FirebaseAuth.h"

#include <QSet>
#include <QStringList>

// An in-memory Firebase Auth for tests. Every non-empty custom token signs
// in (the user id is "uid-" and the sign-in's number) unless the test
// rejected it; answers come on the event loop (flush() delivers them).
class FakeFirebaseAuth : public FirebaseAuth {
    Q_OBJECT
public:
    explicit FakeFirebaseAuth(QObject* parent = nullptr);

    // Sign-ins with `token` fail with `error` (stale or invalid token).
    void rejectToken(const QString& token,
                     const FirebaseError& error = FirebaseError::auth(FirebaseError::InvalidCustomToken,
                                                                      QStringLiteral("invalid custom token")));
    // The next sign-in fails with `error`, whatever its token.
    void failNextSignIn(const FirebaseError& error);
    // Every custom token tried, in order.
    const QStringList& signInTokens() const { return m_signInTokens; }
    int signOutCount() const { return m_signOutCount; }
    int idTokenRefreshCount() const { return m_refreshCount; }

    // Delivers every answer that is due.
    void flush();

    void signInWithCustomToken(const QString& customToken, Completion completion) override;
    std::optional<FirebaseUser> currentUser() const override { return m_user; }
    void getIdToken(bool forceRefresh, IdTokenCompletion completion) override;
    std::optional<FirebaseError> signOut() override;

private:
    void post(std::function<void()> fn);

    std::optional<FirebaseUser> m_user;
    std::map<QString, FirebaseError> m_rejected;
    std::optional<FirebaseError> m_nextFailure;
    QStringList m_signInTokens;
    int m_signOutCount = 0;
    int m_refreshCount = 0;
    int m_posted = 0;
};
