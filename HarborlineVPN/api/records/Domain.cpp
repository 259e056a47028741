#include "Domain.h"

namespace {

QString bareHost(QString text) {
    text.remove(QLatin1Char('/'));
    text.remove(QStringLiteral("https:"));
    return text;
}

} // namespace

Domain Domain::decode(JsonDecoder& decoder) {
    Domain domain;
    domain.authTokenUrl = bareHost(decoder.string(QStringLiteral("authTokenUrl")));
    domain.servicesUrl = bareHost(decoder.string(QStringLiteral("servicesUrl")));
    return domain;
}

QJsonObject Domain::encode() const {
    return QJsonObject{{QStringLiteral("authTokenUrl"), authTokenUrl},
                       {QStringLiteral("servicesUrl"), servicesUrl}};
}

Domain Domain::builtInDefault() {
    // The service's own sign-in server and API gateway.
    return Domain{QStringLiteral("auth.harborlinevpn.com"), QStringLiteral("gateway.harborlinevpn.com")};
}
