#include "BaseURL.h"

#include "AppPreferences.h"
#include "BackendHosts.h"
#include "StoredValues.h"

#include <QJsonArray>

BaseURL BaseURL::decode(JsonDecoder& decoder) {
    BaseURL list;
    list.baseUrls = decoder.list<Domain>(QStringLiteral("baseUrls"));
    return list;
}

QJsonObject BaseURL::encode() const {
    QJsonArray domains;
    for (const Domain& domain : baseUrls)
        domains.append(domain.encode());
    return QJsonObject{{QStringLiteral("baseUrls"), domains}};
}

std::optional<QUrl> BaseURL::nextURL(const QUrl& failedUrl, AppPreferences& preferences) {
    if (baseUrls.isEmpty())
        return std::nullopt;
    if (currentUrlPointer < 0 || currentUrlPointer >= baseUrls.size()) {
        currentUrlPointer = 0;
        return std::nullopt;
    }
    const QString previousHost = preferences.activeDomain().servicesUrl;
    const Domain next = baseUrls.at(currentUrlPointer);
    ++currentUrlPointer;
    StoredValues(preferences.defaults())
        .setCodable<Domain>(next, QString::fromLatin1(AppPreferences::ActiveDomainKey));

    if (BackendHosts::authority(failedUrl) != previousHost)
        return failedUrl;
    QUrl moved = failedUrl;
    moved.setAuthority(next.servicesUrl, QUrl::StrictMode);
    if (!moved.isValid() || moved.host().isEmpty() || !moved.userInfo().isEmpty())
        return std::nullopt;
    return moved;
}
