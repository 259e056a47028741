#pragma once

#include "JsonDecoder.h"
#include "LoginModelTypes.h"
#include "User.h"

#include <QList>
#include <QString>
#include <QStringList>

// The reply of the back end's password sign-in ("/user/login/v3"), which the
// troubleshooting check sends. Every key is required and must have its
// type; "method" and each account's "status" must be one of their raw
// values. `firebaseToken` is a secret: no debug output.
struct LoginAPIResponseModel {
    // One VPN account of the reply.
    struct Username {
        QString username;
        User::Status status = User::Status::Unknown;
        QString billingCycle;
        QString paymentGateway;
        QString expiryDate;
        QString expiryReason;
        QString hostingId;

        static Username decode(JsonDecoder& decoder);
        bool operator==(const Username&) const = default;
    };

    qint64 clientId = 0;
    QString uuid;
    bool migrated = false;
    LoginModelTypes::Method method = LoginModelTypes::Method::Username;
    QList<Username> usernames;
    QString firebaseToken;

    static QStringList codingKeys();
    static LoginAPIResponseModel decode(JsonDecoder& decoder);

    // Stores the customer's identity the reply carries (client id and uuid)
    // in the user record.
    void storeIdentity(User& user) const;
};
