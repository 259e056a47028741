#pragma once

#include <QString>

// The user signed in to Firebase Auth: the id that the custom token named.
class FirebaseUser {
public:
    explicit FirebaseUser(QString uid) : m_uid(std::move(uid)) {}

    const QString& uid() const { return m_uid; }

    bool operator==(const FirebaseUser& other) const = default;

private:
    QString m_uid;
};
