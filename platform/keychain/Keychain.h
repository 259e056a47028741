#pragma once

#include "KeychainBackend.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// Synchronous access to the application's secrets. Every item is stored under
// the keychain's key prefix immediately followed by the caller's key, with no
// separator: Keychain("UserPreferences").set(v, "x") stores "UserPreferencesx".
// Instances are cheap; all of them over the same backend see the same items.
// Safe to use from any thread.
class Keychain {
public:
    explicit Keychain(QString keyPrefix = {}, std::shared_ptr<KeychainBackend> backend = defaultBackend());

    const QString& keyPrefix() const { return m_keyPrefix; }

    // The text under key; nothing when absent or when the item is not UTF-8.
    std::optional<QString> get(const QString& key) const;
    // The bytes under key; nothing when absent.
    std::optional<QByteArray> getData(const QString& key) const;

    // Store value under key (text as UTF-8), replacing any earlier item.
    // False when the item could not be written.
    bool set(const QString& value, const QString& key);
    bool setData(const QByteArray& value, const QString& key);

    // Delete the item under key. False when there was none or it could not be deleted.
    bool remove(const QString& key);

    // False when items live only as long as the process: no Secret Service was
    // reachable, so secrets are kept in memory for this run.
    bool isPersistent() const;

    // The backend that keychains use unless given one: built on first use over
    // the session's Secret Service. Tests install their own; passing nullptr
    // returns to the Secret Service for the keychains built afterwards.
    static std::shared_ptr<KeychainBackend> defaultBackend();
    static void setDefaultBackend(std::shared_ptr<KeychainBackend> backend);

private:
    QString fullKey(const QString& key) const;

    QString m_keyPrefix;
    std::shared_ptr<KeychainBackend> m_backend;
};
