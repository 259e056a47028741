#pragma once

#include "JsonDecoder.h"
#include "ReportedError.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Networking;

// The custom Firebase token our back end issues for the signed-in account
// (operation FirebaseToken, "/user/firestoretoken/v3", parameters "uuid"
// and "username"). The token comes as the body of the back end's reply
// envelope: {"header": {...}, "body": {"token": "..."}}. The token is a
// secret: never logged.
class FirebaseTokenRequest {
public:
    // The reply record.
    struct FirebaseToken {
        QString token;
        static QStringList codingKeys();
        static FirebaseToken decode(JsonDecoder& decoder);
    };
    using Completion = std::function<void(const std::optional<QString>& token, const std::optional<ReportedError>& error)>;
    using Function = std::function<void(const QString& uuid, const QString& username, Completion completion)>;

    // Asks `networking` (the shared client unless given); the completion
    // runs on the main thread with the token or the error.
    static Function overNetworking(Networking* networking = nullptr);
};
