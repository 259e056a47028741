#include "ActiveAddon.h"

ActiveAddon ActiveAddon::decode(JsonDecoder& decoder) {
    ActiveAddon addon;
    addon.slug = decoder.optionalString(QStringLiteral("slug")).value_or(QString());
    addon.title = decoder.string(QStringLiteral("title"));
    addon.expiry = decoder.string(QStringLiteral("expiry"));
    addon.status = decoder.string(QStringLiteral("status"));
    return addon;
}

QJsonObject ActiveAddon::encode() const {
    QJsonObject json{{QStringLiteral("title"), title},
                     {QStringLiteral("expiry"), expiry},
                     {QStringLiteral("status"), status}};
    if (!slug.isEmpty())
        json.insert(QStringLiteral("slug"), slug);
    return json;
}
