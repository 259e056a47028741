#pragma once

#include "AppPreferences.h"
#include "BundleInfo.h"
#include "HarborlineVPNKeys.h"
#include "KeelDataFetcherServer.h"
#include "Keychain.h"
#include "MemoryKeychainBackend.h"
#include "NotificationCenter.h"
#include "PreservedPreferences.h"
#include "User.h"
#include "UserDefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Stores of one test: an in-memory user-defaults store, keychain and
// notification centre, and a bundle dictionary of the test's own.
class SettingsTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryKeychainBackend> keychainBackend = std::make_shared<MemoryKeychainBackend>();
    UserDefaults defaults;
    NotificationCenter center;
    BundleInfo bundle{QVariantMap{
        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("3.4.0")},
        {QStringLiteral("Data Store Version"), 4},
        {QStringLiteral("Release Code"), QStringLiteral("DEVELOPMENT")},
        {QStringLiteral("Application Bundle identifier"), QStringLiteral("com.example.vpn")},
    }};

    User user() {
        return User(defaults, Keychain(QStringLiteral("UserPreferences"), keychainBackend), center, bundle,
                    HarborlineVPNKeys(QHash<QString, QString>{}));
    }
    AppPreferences app() {
        return AppPreferences(defaults, Keychain(QStringLiteral("AppPreferences"), keychainBackend), center,
                              bundle);
    }
    PreservedPreferences preserved() { return PreservedPreferences(defaults, user(), center); }

    void signIn(const QString& vpnUsername) {
        defaults.setString(QStringLiteral("UserPreferences.vpnUsername"), vpnUsername);
    }
};

// Every notification posted under the given names, in order, with what a
// handler saw of the store while it ran.
class NotificationLog {
public:
    struct Entry {
        QString name;
        Notification notification;
        QVariant seen; // what `probe` read inside the handler
    };

    NotificationLog(
        NotificationCenter& center, const QStringList& names,
        std::function<QVariant()> probe = [] { return QVariant(); }) {
        for (const QString& name : names) {
            m_observations.push_back(
                center.addObserver(name, [this, probe](const Notification& notification) {
                    entries.push_back(Entry{notification.name, notification, probe()});
                }));
        }
    }

    QStringList names() const {
        QStringList out;
        for (const Entry& entry : entries)
            out.append(entry.name);
        return out;
    }

    std::vector<Entry> entries;

private:
    std::vector<NotificationCenter::Observation> m_observations;
};

inline std::shared_ptr<KeelDataFetcherTypes::Server> makeServer(const QString& id, const QString& name,
                                                                bool favorite = false) {
    auto server = std::make_shared<KeelDataFetcherTypes::Server>(
        id, name, KeelDataFetcherTypes::ServerType::Country, id);
    server->favorite = favorite;
    return server;
}
