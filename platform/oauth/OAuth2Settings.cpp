#include "OAuth2Settings.h"

#include <QVariantList>

OAuth2Settings OAuth2Settings::fromMap(const QVariantMap& map) {
    OAuth2Settings settings;
    settings.clientId = map.value(QLatin1String(ClientIdKey)).toString();
    settings.clientSecret = map.value(QLatin1String(ClientSecretKey)).toString();
    settings.tokenUri = QUrl(map.value(QLatin1String(TokenUriKey)).toString());
    settings.authorizeUri = QUrl(map.value(QLatin1String(AuthorizeUriKey)).toString());
    const QVariant redirects = map.value(QLatin1String(RedirectUrisKey));
    if (redirects.typeId() == QMetaType::QStringList) {
        settings.redirectUris = redirects.toStringList();
    } else {
        const QVariantList list = redirects.toList();
        for (const QVariant& entry : list)
            settings.redirectUris.append(entry.toString());
    }
    settings.scope = map.value(QLatin1String(ScopeKey)).toString();
    settings.usePkce = map.value(QLatin1String(UsePkceKey)).toBool();
    settings.keychain = map.value(QLatin1String(KeychainKey)).toBool();
    return settings;
}
