#include "FakeFirebaseAuth.h"

#include <QCoreApplication>

FakeFirebaseAuth::FakeFirebaseAuth(QObject* parent) : FirebaseAuth(parent) {}

void FakeFirebaseAuth::rejectToken(const QString& token, const FirebaseError& error) {
    m_rejected.insert_or_assign(token, error);
}

void FakeFirebaseAuth::failNextSignIn(const FirebaseError& error) { m_nextFailure = error; }

void FakeFirebaseAuth::flush() {
    for (int round = 0; round < 1000 && m_posted > 0; ++round)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void FakeFirebaseAuth::signInWithCustomToken(const QString& customToken, Completion completion) {
    m_signInTokens.append(customToken);
    std::optional<FirebaseError> failure = std::exchange(m_nextFailure, std::nullopt);
    if (!failure && customToken.isEmpty())
        failure = FirebaseError::auth(FirebaseError::InvalidCustomToken, QStringLiteral("empty custom token"));
    if (!failure) {
        if (const auto it = m_rejected.find(customToken); it != m_rejected.end())
            failure = it->second;
    }
    const QString uid = QStringLiteral("uid-%1").arg(m_signInTokens.size());
    post([this, failure, uid, completion = std::move(completion)] {
        if (!failure) {
            m_user = FirebaseUser(uid);
            emit authStateChanged();
        }
        completion(failure);
    });
}

void FakeFirebaseAuth::getIdToken(bool forceRefresh, IdTokenCompletion completion) {
    if (forceRefresh && m_user)
        ++m_refreshCount;
    post([this, completion = std::move(completion)] {
        if (!m_user) {
            completion(std::nullopt, FirebaseError::auth(FirebaseError::NoSignedInUser, QStringLiteral("signed out")));
            return;
        }
        completion(QStringLiteral("id-token-%1-%2").arg(m_user->uid()).arg(m_refreshCount), std::nullopt);
    });
}

std::optional<FirebaseError> FakeFirebaseAuth::signOut() {
    ++m_signOutCount;
    if (m_user) {
        m_user.reset();
        emit authStateChanged();
    }
    return std::nullopt;
}

void FakeFirebaseAuth::post(std::function<void()> fn) {
    ++m_posted;
    QMetaObject::invokeMethod(
        this,
        [this, fn = std::move(fn)] {
            --m_posted;
            fn();
        },
        Qt::QueuedConnection);
}
