#pragma once

#include "FirebaseError.h"
#include "FirebaseUser.h"

#include <QObject>

#include <functional>
#include <optional>

// Firebase Auth: sign-in with a custom token that our back end issues, the
// signed-in user, a short-lived ID token for requests (refreshed when it
// nears its end), sign-out, and a signal when the signed-in user changes.
//
// Completions run on the event loop of the instance's thread, never inside
// the call, exactly once. Tokens are secrets: implementations never log them.
class FirebaseAuth : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const std::optional<FirebaseError>& error)>;
    using IdTokenCompletion =
        std::function<void(const std::optional<QString>& idToken, const std::optional<FirebaseError>& error)>;

    using QObject::QObject;

    // Signs in with `customToken`; the completion gets no error on success.
    // A sign-in replaces the user signed in before.
    virtual void signInWithCustomToken(const QString& customToken, Completion completion) = 0;
    // The signed-in user; none when signed out.
    virtual std::optional<FirebaseUser> currentUser() const = 0;
    // The current ID token, refreshed first when it is about to expire or
    // when `forceRefresh`; NoSignedInUser when signed out.
    virtual void getIdToken(bool forceRefresh, IdTokenCompletion completion) = 0;
    // Signs out; an error when it could not (the user stays signed out locally).
    virtual std::optional<FirebaseError> signOut() = 0;

signals:
    // The signed-in user changed (signed in, signed out, or another user).
    void authStateChanged();
};
