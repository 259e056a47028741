#include "PersonalizeServer.h"

PersonalizeServer PersonalizeServer::decode(JsonDecoder& decoder) {
    PersonalizeServer server;
    server.identifier = decoder.string(QStringLiteral("identifier"));
    server.liked = decoder.boolean(QStringLiteral("liked"));
    return server;
}

QJsonObject PersonalizeServer::encode() const {
    return QJsonObject{{QStringLiteral("identifier"), identifier}, {QStringLiteral("liked"), liked}};
}
