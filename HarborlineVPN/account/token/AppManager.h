#pragma once

#include "AuthObject.h"
#include "Clock.h"
#include "Keychain.h"
#include "UserDefaults.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

// The token store: the access and refresh tokens that the sign-in back end
// hands out, their lifetimes, the token type and the moment the pair was
// received, plus a few process-wide flags that screens of several subsystems
// share.
//
// The two tokens are secrets: they are kept in the keychain (items "oem-at"
// and "oem-rt" under the key prefix "AppPreferences"), never in the settings
// file. The lifetimes, the token type and the creation time live in the user
// defaults ("oem-ate", "oem-rte", "oem_type", "access_token_created_at").
// Every save writes both places; restoreTokens() rebuilds the memory copy
// once at start-up.
//
// Used on the main thread; the fields are plain values that their users read
// and write directly.
class AppManager {
public:
    static constexpr const char* KeychainPrefix = "AppPreferences";
    // Keychain items.
    static constexpr const char* AccessTokenKey = "oem-at";
    static constexpr const char* RefreshTokenKey = "oem-rt";
    // User-defaults keys.
    static constexpr const char* AccessTokenExpiryKey = "oem-ate";
    static constexpr const char* RefreshTokenExpiryKey = "oem-rte";
    static constexpr const char* TokenTypeKey = "oem_type";
    static constexpr const char* CreatedAtKey = "access_token_created_at";
    static constexpr const char* CustomerIdKey = "customer_id";

    explicit AppManager(UserDefaults& defaults = UserDefaults::standard(),
                        Keychain keychain = Keychain(KeychainPrefix), Clock& clock = Clock::defaultClock());

    // The process's store, made on first use over the standard stores.
    static AppManager& shared();

    // Takes over the record's tokens, lifetimes and type (absent fields as
    // empty texts and zeros) and its customer id (kept when absent), and
    // writes them to the keychain and the defaults. Not restoring: the
    // creation time becomes now. Restoring: the stored creation time stays
    // (absent when none is stored).
    void save(const AuthObject& record, bool restoring);

    // Reads the stored pair back into memory (through save with restoring
    // true). Nothing happens when nothing is stored; a stored value of the
    // wrong kind is logged and the store keeps its current values.
    void restoreTokens();

    // Sign-out: forgets the pair and the customer id in memory and removes
    // every stored token key and the customer id from the keychain and the
    // defaults. A token renewal that started before stores nothing (see
    // sessionGeneration()).
    void signOut();

    // Changes at every sign-out, so that work started for one session can
    // tell that the session has ended before it stores anything.
    quint64 sessionGeneration() const { return m_generation; }

    // When the refresh token runs out: the creation time plus the refresh
    // token's lifetime; none while no creation time is known.
    std::optional<QDateTime> refreshTokenEnd() const;

    QString iws_accessToken;
    qint64 iws_expiry = 0;
    QString iws_refreshToken;
    qint64 iws_refreshToken_expiry = 0;
    QString iws_tokenType;
    std::optional<QDateTime> iws_createdAt;
    QString customer_id;
    bool isUpdateControllerAlreadyShown = true;
    bool isAlphabaticalSortingEnabled = false;
    bool isPopularitySortingEnabled = false;
    bool isPingSortingEnabled = false;
    bool lastVPNStateConnected = false;

private:
    void storeSecret(const char* key, const QString& value);

    UserDefaults& m_defaults;
    Keychain m_keychain;
    Clock& m_clock;
    quint64 m_generation = 0;
};
