#pragma once

#include "AppPreferences.h"
#include "BundleInfo.h"
#include "HarborlineVPNKeys.h"
#include "Keychain.h"
#include "MemoryKeychainBackend.h"
#include "NotificationCenter.h"
#include "PreservedPreferences.h"
#include "User.h"
#include "UserDefaults.h"

#include <memory>

// In-memory settings stores, a bundle dictionary and keys for one test.
struct AnalyticsTestStores {
    static QVariantMap bundleValues() {
        return {
            {BundleInfo::ShortVersionKey, "3.4.0"},
            {BundleInfo::BuildNumberKey, "17"},
            {BundleInfo::ReleaseCodeKey, "DEVELOPMENT"},
            {BundleInfo::BuildDistributionKey, "linux"},
            {BundleInfo::BuildEnvironmentKey, "development"},
        };
    }

    UserDefaults defaults;
    std::shared_ptr<MemoryKeychainBackend> keychain = std::make_shared<MemoryKeychainBackend>();
    NotificationCenter center;
    BundleInfo bundle{bundleValues()};
    HarborlineVPNKeys keys{QHash<QString, QString>{}};

    User user() { return User(defaults, Keychain(User::KeychainPrefix, keychain), center, bundle, keys); }
    AppPreferences appPreferences() {
        return AppPreferences(defaults, Keychain(AppPreferences::KeychainPrefix, keychain), center, bundle);
    }
    PreservedPreferences preservedPreferences() { return PreservedPreferences(defaults, user(), center); }

    void signIn(const QString& vpnUsername, std::optional<qint64> clientId) {
        defaults.setBoolean(User::LoggedInKey, true);
        defaults.setString(User::VpnUsernameKey, vpnUsername);
        if (clientId) {
            defaults.setInteger(User::ClientIdKey, *clientId);
        }
    }
};
