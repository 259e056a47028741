#include "FirebaseTokenRequest.h"

#include "Networking.h"

QStringList FirebaseTokenRequest::FirebaseToken::codingKeys() {
    return {QStringLiteral("token")};
}

FirebaseTokenRequest::FirebaseToken FirebaseTokenRequest::FirebaseToken::decode(JsonDecoder& decoder) {
    return FirebaseToken{decoder.string(QStringLiteral("token"))};
}

FirebaseTokenRequest::Function FirebaseTokenRequest::overNetworking(Networking* networking) {
    return [networking](const QString& uuid, const QString& username, Completion completion) {
        Networking& client = networking ? *networking : Networking::shared();
        client.post<FirebaseToken>(
            Endpoint::FirebaseToken,
            Networking::Parameters{{QStringLiteral("uuid"), uuid}, {QStringLiteral("username"), username}},
            [completion = std::move(completion)](const ApiResult<FirebaseToken>& reply) {
                if (!reply.isSuccess()) {
                    const RequestError& error = reply.error();
                    completion(std::nullopt, ReportedError{error.domain, error.code, error.localizedDescription});
                    return;
                }
                if (reply.value().token.isEmpty()) {
                    completion(std::nullopt, ReportedError{QString::fromLatin1(RequestError::ClientDomain), -1,
                                                           QStringLiteral("The Firebase token reply is empty")});
                    return;
                }
                completion(reply.value().token, std::nullopt);
            });
    };
}
