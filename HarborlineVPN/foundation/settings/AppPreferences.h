#pragma once

#include "Appearance.h"
#include "BundleInfo.h"
#include "Domain.h"
#include "KeelCountry.h"
#include "Keychain.h"
#include "LastConnection.h"
#include "NotificationCenter.h"
#include "SystemExtensionStatus.h"
#include "UpdateAvailable.h"
#include "UserDefaults.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The application-wide settings that belong to no one user: connection
// bookkeeping, cached location data, appearance and language, the update
// record, the active back-end domain, system-extension states and counters.
//
// A thin typed view over the user defaults (keys "AppPreference.<name>") and
// the keychain (prefix "AppPreferences"): no cache and no registered
// defaults, so every read goes to the store and an absent key reads as the
// default stated with its accessor. Several components read and write some
// keys directly; the key constants below are the one list of them.
class AppPreferences {
public:
    using LastConnection = ::LastConnection;
    using UpdateAvailable = ::UpdateAvailable;

    static constexpr const char* KeychainPrefix = "AppPreferences";

    static constexpr const char* ActiveDomainKey = "AppPreference.activeDomain";
    static constexpr const char* AppearanceKey = "AppPreference.appearance";
    static constexpr const char* CountriesKey = "AppPreference.countries";
    static constexpr const char* DataStoreVersionKey = "AppPreference.dataStoreVersion";
    static constexpr const char* ExcludedIdentifiersForSwitchServerKey =
        "AppPreference.exculdedIdentifiersForSwitchServer";
    static constexpr const char* HideFromDockKey = "AppPreference.hideFromDock";
    static constexpr const char* LastConnectionKey = "AppPreference.lastConnection";
    static constexpr const char* LastFeedbackConnectionIdKey = "AppPreference.lastFeedbackConnectionId";
    static constexpr const char* ManualDisconnectionCountKey = "AppPreference.manualDisconnectionCount";
    static constexpr const char* MixpanelConnectedPropertiesKey = "AppPreference.mixpanelConnectedProperties";
    static constexpr const char* OnGoingConnectionIdKey = "AppPreference.onGoingConnectionId";
    static constexpr const char* OpenVPNSystemExtensionErrorCodeKey =
        "AppPreference.openVPNSystemExtensionErrorCode";
    static constexpr const char* OpenVPNSystemExtensionStatusKey =
        "AppPreference.openVPNSystemExtensionStatus";
    static constexpr const char* PreferredLanguageCodeKey = "AppPreference.preferredLanguageCode";
    static constexpr const char* PublicIpAddressKey = "AppPreference.publicIpAddress";
    static constexpr const char* RecommendedServerKey = "AppPreference.recommendedServer";
    static constexpr const char* ServerToAddInRecentKey = "AppPreference.serverToAddInRecent";
    static constexpr const char* UpdateAvailableKey = "AppPreference.updateAvailable";
    static constexpr const char* VersionKey = "AppPreference.version";
    static constexpr const char* WgSystemExtensionErrorCodeKey = "AppPreference.wgSystemExtensionErrorCode";
    static constexpr const char* WgSystemExtensionStatusKey = "AppPreference.wgSystemExtensionStatus";

    // Posted by whoever rewrites the recommended server, with the server
    // (a std::shared_ptr<KeelDataFetcher::Server>) as object, or none.
    static constexpr const char* KeelRecommendedServerUpdatedNotification = "KeelRecommendedServerUpdated";
    // Posted by the General settings pane after it applied a new appearance.
    static constexpr const char* HarborlineVPNPreferencesNotification = "HarborlineVPNPreferences";
    // Posted after an extension status was stored, with a bool object that is
    // true when the new status is `activated`.
    static constexpr const char* ExtensionStatusChangedNotification = "ExtensionStatusChanged";

    // The product website's home page ("https://<website>/").
    static QString websiteHomeAddress();

    explicit AppPreferences(UserDefaults& defaults = UserDefaults::standard(),
                            Keychain keychain = Keychain(KeychainPrefix),
                            NotificationCenter& center = NotificationCenter::defaultCenter(),
                            BundleInfo bundle = BundleInfo::main());

    UserDefaults& defaults() const { return m_defaults; }
    Keychain& keychain() { return m_keychain; }
    const BundleInfo& bundle() const { return m_bundle; }

    // The stored record; else both versions are the running short version and
    // the release notes are the website's home page. Nothing is stored.
    UpdateAvailable updateAvailable() const;

    // The SDK's country list as last fetched; empty when absent, unreadable
    // countries are skipped. Storing none removes the cache.
    QList<KeelCountry> countries() const;
    void setCountries(const std::optional<QList<KeelCountry>>& countries);

    // None removes the key.
    void setLastFeedbackConnectionId(const std::optional<QString>& connectionId);
    std::optional<QString> onGoingConnectionId() const;

    // None when absent or undecodable.
    std::optional<LastConnection> lastConnection() const;

    // The date under "<vpn user name>.appInstallTime" (".appInstallTime" when
    // nobody is signed in); none when absent or not a date.
    std::optional<QDateTime> appInstallTime() const;

    // The stored generation; when 0 or absent, the bundle's "Data Store
    // Version" is stored and returned (the only read that writes).
    qint64 dataStoreVersion();

    // 0, 1 and 2 as stored; absent or any other value reads as systemDefault.
    Appearance appearance() const;

    // The keychain item "<release code>_API_<name>"; empty when there is none.
    QString apiValue(const QString& name) const;

    // The stored code; else the first of the application's languages that the
    // user prefers; else "en".
    QString preferredLanguageCode() const;

    void setOpenVPNSystemExtensionStatus(SystemExtensionStatus status);
    void setWgSystemExtensionStatus(SystemExtensionStatus status);
    // Stores the status under `key`, then posts ExtensionStatusChanged, so that
    // observers reading the key see the new status.
    void setExtensionStatus(SystemExtensionStatus status, const QString& key);

    // The stored domain; when absent or undecodable the built-in default pair.
    Domain activeDomain() const;

private:
    UserDefaults& m_defaults;
    Keychain m_keychain;
    NotificationCenter& m_center;
    BundleInfo m_bundle;
};

// The location code of the last connection's server, read from the standard
// store; none when there is no last connection.
std::optional<QString> lastConnectedServerCode();
