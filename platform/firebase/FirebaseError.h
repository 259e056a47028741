#pragma once

#include <QDebug>
#include <QString>

// An error of the Firebase clients: a domain ("Firestore" or "FirebaseAuth"),
// a numeric code and a description meant for logs. Descriptions never carry
// a token.
class FirebaseError {
public:
    static constexpr const char* FirestoreDomain = "Firestore";
    static constexpr const char* AuthDomain = "FirebaseAuth";

    // Codes of the Firestore domain (the status codes of the service).
    enum FirestoreCode {
        Cancelled = 1,
        Unknown = 2,
        InvalidArgument = 3,
        DeadlineExceeded = 4,
        NotFound = 5,
        PermissionDenied = 7,
        ResourceExhausted = 8,
        OutOfRange = 11,
        Internal = 13,
        Unavailable = 14,
        DataLoss = 15,
        Unauthenticated = 16,
    };

    // Codes of the authentication domain.
    enum AuthCode {
        InvalidCustomToken = 17000,
        CustomTokenMismatch = 17002,
        UserDisabled = 17005,
        NetworkError = 17020,
        UserTokenExpired = 17021,
        TooManyRequests = 17010,
        InvalidApiKey = 17023,
        NoSignedInUser = 17017,
        InternalError = 17999,
    };

    FirebaseError(QString domain, int code, QString description);

    static FirebaseError firestore(FirestoreCode code, QString description);
    static FirebaseError auth(AuthCode code, QString description);

    const QString& domain() const { return m_domain; }
    int code() const { return m_code; }
    const QString& description() const { return m_description; }

    // Whether trying again later may succeed (network trouble, the service
    // busy or down, a timeout). An answer that cannot be read or is larger
    // than the client takes (DataLoss, OutOfRange) is not: the same reading
    // would fail the same way.
    bool isTransient() const;

    bool operator==(const FirebaseError& other) const = default;

private:
    QString m_domain;
    int m_code;
    QString m_description;
};

QDebug operator<<(QDebug debug, const FirebaseError& error);
