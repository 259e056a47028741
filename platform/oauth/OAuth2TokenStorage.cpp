#include "OAuth2TokenStorage.h"

#include "OAuthLogging.h"

OAuth2TokenStorage::OAuth2TokenStorage(Keychain keychain, QString itemKey)
    : m_keychain(std::move(keychain)), m_itemKey(std::move(itemKey)) {}

QString OAuth2TokenStorage::itemKey(const QString& clientId, const QString& tokenUri) {
    return clientId + QLatin1Char('@') + tokenUri;
}

std::optional<OAuth2Tokens> OAuth2TokenStorage::load() const {
    const std::optional<QByteArray> data = m_keychain.getData(m_itemKey);
    if (!data)
        return std::nullopt;
    std::optional<OAuth2Tokens> tokens = OAuth2Tokens::fromJson(*data);
    if (!tokens)
        qCWarning(lcOAuth) << "the stored tokens of a grant do not read back; they are ignored";
    return tokens;
}

void OAuth2TokenStorage::save(const OAuth2Tokens& tokens) {
    if (tokens.isEmpty()) {
        remove();
        return;
    }
    if (!m_keychain.setData(tokens.toJson(), m_itemKey))
        qCWarning(lcOAuth) << "could not keep the grant's tokens in the keychain";
}

void OAuth2TokenStorage::remove() {
    m_keychain.remove(m_itemKey);
}
