#include "AppManager.h"

#include "TokenLogging.h"

#include <QJsonObject>
#include <QJsonValue>

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

AppManager::AppManager(UserDefaults& defaults, Keychain keychain, Clock& clock)
    : m_defaults(defaults), m_keychain(std::move(keychain)), m_clock(clock) {}

AppManager& AppManager::shared() {
    static AppManager instance;
    return instance;
}

void AppManager::save(const AuthObject& record, bool restoring) {
    iws_accessToken = record.accessToken.value_or(QString());
    storeSecret(AccessTokenKey, iws_accessToken);
    iws_expiry = record.accessTokenExpiry.value_or(0);
    m_defaults.setInteger(key(AccessTokenExpiryKey), iws_expiry);
    iws_refreshToken = record.refreshToken.value_or(QString());
    storeSecret(RefreshTokenKey, iws_refreshToken);
    iws_refreshToken_expiry = record.refreshTokenExpiry.value_or(0);
    m_defaults.setInteger(key(RefreshTokenExpiryKey), iws_refreshToken_expiry);
    iws_tokenType = record.tokenType.value_or(QString());
    m_defaults.setString(key(TokenTypeKey), iws_tokenType);
    // The customer id goes with the pair; a record without one keeps the stored id.
    if (record.customerId) {
        customer_id = *record.customerId;
        m_defaults.setString(key(CustomerIdKey), customer_id);
    }

    iws_createdAt = restoring ? m_defaults.date(key(CreatedAtKey)) : std::optional<QDateTime>(m_clock.now());
    if (iws_createdAt) {
        m_defaults.set(key(CreatedAtKey), *iws_createdAt);
    } else {
        m_defaults.remove(key(CreatedAtKey));
    }
    qCDebug(lcToken) << "token pair stored; access token present:" << !iws_accessToken.isEmpty()
                     << "restoring:" << restoring;
}

void AppManager::restoreTokens() {
    QJsonObject stored;
    if (const auto token = m_keychain.get(key(AccessTokenKey)))
        stored.insert(key(AccessTokenKey), *token);
    if (const auto token = m_keychain.get(key(RefreshTokenKey)))
        stored.insert(key(RefreshTokenKey), *token);
    for (const char* name : {AccessTokenExpiryKey, RefreshTokenExpiryKey}) {
        const QVariant value = m_defaults.object(key(name));
        if (value.isValid())
            stored.insert(key(name), QJsonValue::fromVariant(value));
    }
    const QVariant type = m_defaults.object(key(TokenTypeKey));
    if (type.isValid())
        stored.insert(QStringLiteral("oem-type"), QJsonValue::fromVariant(type));
    if (const auto customerId = m_defaults.object(key(CustomerIdKey));
        customerId.typeId() == QMetaType::QString)
        stored.insert(key(CustomerIdKey), customerId.toString());

    if (stored.isEmpty())
        return;

    QString error;
    const std::optional<AuthObject> record = JsonDecoder::decodeValue<AuthObject>(stored, &error);
    if (!record) {
        qCWarning(lcToken) << "the stored token pair does not read back:" << error;
        return;
    }
    save(*record, true);
}

void AppManager::signOut() {
    ++m_generation;
    iws_accessToken.clear();
    iws_expiry = 0;
    iws_refreshToken.clear();
    iws_refreshToken_expiry = 0;
    iws_tokenType.clear();
    iws_createdAt.reset();
    customer_id.clear();
    m_keychain.remove(key(AccessTokenKey));
    m_keychain.remove(key(RefreshTokenKey));
    for (const char* name :
         {AccessTokenExpiryKey, RefreshTokenExpiryKey, TokenTypeKey, CreatedAtKey, CustomerIdKey})
        m_defaults.remove(key(name));
    qCDebug(lcToken) << "token pair removed at sign-out";
}

std::optional<QDateTime> AppManager::refreshTokenEnd() const {
    if (!iws_createdAt)
        return std::nullopt;
    return iws_createdAt->addSecs(iws_refreshToken_expiry);
}

void AppManager::storeSecret(const char* name, const QString& value) {
    if (!m_keychain.set(value, key(name)))
        qCWarning(lcToken) << "could not write the keychain item" << name;
}
