#pragma once

#include "ActiveAddon.h"
#include "BundleInfo.h"
#include "DedicatedIPDetail.h"
#include "HarborlineVPNKeys.h"
#include "Keychain.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

// The signed-in user's record: sign-in state, identity, account status,
// subscription and add-on data, migration flags, and the account's secrets.
//
// It keeps nothing in memory: every property reads and writes the user
// defaults under "UserPreferences.<name>" at once, and the secrets live only
// in the keychain (key prefix "UserPreferences", items named after the
// application's bundle identifier), so every User built over the same stores
// sees the same state. Building one is cheap; build one where you need it.
class User {
public:
    // The account's status, stored as its raw text.
    enum class Status { Inactive, In_active, Active, Expired, Disabled, Unknown, Unpaid, Paid };
    // The kind of customer; Empty (the empty text) is the default.
    enum class ClientType { Free, Paid, Unpaid, Trial, Empty };
    // The identity the account signs in with.
    enum class LoginMethod { Username, Email };

    static QString rawValue(Status status);
    static QString rawValue(ClientType type);
    static QString rawValue(LoginMethod method);
    // The case whose raw text equals `text` exactly, letter case included.
    static std::optional<Status> statusFromRawValue(const QString& text);
    static std::optional<ClientType> clientTypeFromRawValue(const QString& text);
    static std::optional<LoginMethod> loginMethodFromRawValue(const QString& text);

    static constexpr const char* KeychainPrefix = "UserPreferences";

    // Keys other stores read directly.
    static constexpr const char* VpnUsernameKey = "UserPreferences.vpnUsername";
    static constexpr const char* ClientIdKey = "UserPreferences.clientId";
    static constexpr const char* LoggedInKey = "UserPreferences.loggedIn";

    // Posted by setLoggedIn() and clear(), with the new state (bool) as object.
    static constexpr const char* LoggedInChangedNotification = "UserPreferences.LoggedInChanged";
    // Observed by the tab screen when the password-manager flag changes.
    static constexpr const char* PasswordManagerUpdateNotification = "UserPreferences.PasswordManagerUpdate";

    // Also removes the plain-text passwords that old versions kept in the
    // defaults, and stores rememberMe true when it is absent.
    explicit User(UserDefaults& defaults = UserDefaults::standard(),
                  Keychain keychain = Keychain(KeychainPrefix),
                  NotificationCenter& center = NotificationCenter::defaultCenter(),
                  BundleInfo bundle = BundleInfo::main(), HarborlineVPNKeys keys = HarborlineVPNKeys());

    UserDefaults& defaults() const { return m_defaults; }
    Keychain& keychain() { return m_keychain; }

    // Sign-in state. Setting it stores the flag (and, for true, the sign-in
    // time, dropping "user.verifiedEmail"), then posts LoggedInChanged.
    bool loggedIn() const;
    void setLoggedIn(bool loggedIn);

    // Flags that read true until something stores false.
    bool rememberMe() const;
    void setRememberMe(bool value);
    bool isUserNotMigratedToFA() const;
    void setUserNotMigratedToFA(bool value);
    bool isUserNotMigratedToEmail() const;
    void setUserNotMigratedToEmail(bool value);
    // True on the first read of an absent key (which stores false), then the
    // stored value.
    bool readNotificationsFromFirestoreCache() const;
    void setReadNotificationsFromFirestoreCache(bool value);

    // Unknown when absent or not a raw value.
    Status status() const;
    void setStatus(Status status);
    // Empty when absent or not a raw value.
    ClientType clientType() const;
    void setClientType(ClientType type);

    // Texts; none when absent. Setting none removes the key.
    std::optional<QString> vpnUsername() const;
    void setVpnUsername(const std::optional<QString>& value);
    std::optional<QString> uuid() const;
    void setUuid(const std::optional<QString>& value);
    std::optional<QString> email() const;
    void setEmail(const std::optional<QString>& value);
    std::optional<QString> username() const;
    void setUsername(const std::optional<QString>& value);
    std::optional<QString> loginUsername() const;
    void setLoginUsername(const std::optional<QString>& value);
    std::optional<QString> billingCycle() const;
    void setBillingCycle(const std::optional<QString>& value);
    std::optional<QString> billingPlan() const;
    void setBillingPlan(const std::optional<QString>& value);
    std::optional<QString> paymentGateway() const;
    void setPaymentGateway(const std::optional<QString>& value);
    std::optional<QString> signUpDate() const;
    void setSignUpDate(const std::optional<QString>& value);
    std::optional<QString> expiryDate() const;
    void setExpiryDate(const std::optional<QString>& value);
    std::optional<QString> expiryReason() const;
    void setExpiryReason(const std::optional<QString>& value);
    std::optional<QString> gracePeriodExpiry() const;
    void setGracePeriodExpiry(const std::optional<QString>& value);
    std::optional<QString> supportTicketNo() const;
    void setSupportTicketNo(const std::optional<QString>& value);
    void setSku(const std::optional<QString>& value);

    // None when absent or not one of the raw values.
    std::optional<LoginMethod> loginMethod() const;
    void setLoginMethod(std::optional<LoginMethod> method);

    // Numbers: 0 when absent.
    qint64 clientId() const;
    void setClientId(qint64 value);
    qint64 autoRecurring() const;
    void setAutoRecurring(qint64 value);
    qint64 graceDaysRemaining() const;
    void setGraceDaysRemaining(qint64 value);
    qint64 unreadNotificationCount() const;
    void setUnreadNotificationCount(qint64 value);

    // Flags: false when absent.
    bool recurringGateway() const;
    void setRecurringGateway(bool value);
    bool gracePeriod() const;
    void setGracePeriod(bool value);
    bool authenticatedViaLogin() const;
    bool passwordManager() const;
    void setRecurlyUser(bool value);
    void setDesiredOutcomeAchieved(bool value);
    void setRenewalInvoiceGenerated(bool value);
    void setTrial(bool value);

    // The dedicated IP; none when absent or undecodable.
    std::optional<DedicatedIPDetail> dedicatedIPDetail() const;
    void setDedicatedIPDetail(const std::optional<DedicatedIPDetail>& detail);
    // Add-on lists; empty when absent, unreadable items are skipped.
    QList<ActiveAddon> activeAddons() const;
    void setActiveAddons(const std::optional<QList<ActiveAddon>>& addons);
    QList<ActiveAddon> addons() const;
    void setAddons(const std::optional<QList<ActiveAddon>>& addons);

    // Secrets, in the keychain only. Setting none deletes the item.
    std::optional<QString> vpnPassword() const;
    void setVpnPassword(const std::optional<QString>& password);
    std::optional<QString> loginPassword() const;
    void setLoginPassword(const std::optional<QString>& password);
    std::optional<QString> firestoreToken() const;
    void setFirestoreToken(const std::optional<QString>& token);

    // The log-out wipe of the account's keys and secrets. The login user name
    // and password stay while rememberMe is true.
    void clear();

    // A link into the service's website for this user: `pageAddress` with the
    // application's query items, `path` appended, then "sUsername", the
    // signature ("uuid" and "token") when the account signs in by e-mail, and
    // the caller's extra items in their order.
    QUrl signedWebURL(const QUrl& pageAddress, const std::optional<QString>& sUsername,
                      const std::optional<QString>& uuid, std::optional<LoginMethod> loginMethod,
                      const QString& path,
                      const std::optional<QList<QPair<QString, QString>>>& queryItems = std::nullopt) const;

private:
    bool boolDefaultingTrue(const QString& key) const;
    std::optional<QString> text(const QString& key) const;
    void setText(const QString& key, const std::optional<QString>& value);
    QString keychainKey(const char* item) const;
    std::optional<QString> secret(const char* item) const;
    void setSecret(const char* item, const std::optional<QString>& value);
    bool shouldSign(std::optional<LoginMethod> loginMethod) const;

    UserDefaults& m_defaults;
    Keychain m_keychain;
    NotificationCenter& m_center;
    BundleInfo m_bundle;
    HarborlineVPNKeys m_keys;
};
