#pragma once

#include "Keychain.h"
#include "OAuth2Tokens.h"

#include <QString>

#include <optional>

// Where a grant keeps its tokens between runs: one keychain item (key
// prefix "OAuth2.") per client and token endpoint.
class OAuth2TokenStorage {
public:
    static constexpr const char* KeychainPrefix = "OAuth2.";

    OAuth2TokenStorage(Keychain keychain, QString itemKey);

    // The item key of a client at a token endpoint: "<client id>@<token URI>".
    static QString itemKey(const QString& clientId, const QString& tokenUri);

    // None when nothing (or nothing readable) is stored.
    std::optional<OAuth2Tokens> load() const;
    // Empty tokens remove the item.
    void save(const OAuth2Tokens& tokens);
    void remove();

private:
    Keychain m_keychain;
    QString m_itemKey;
};
