#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Where a Keychain keeps its items. An item is a secret of bytes stored under
// a full key (the keychain's prefix already joined to the caller's key).
// Implementations are safe to call from any thread.
class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;

    // The secret stored under key, or nothing when there is none.
    virtual std::optional<QByteArray> read(const QString& key) = 0;
    // Stores secret under key, replacing any earlier one. False on failure.
    virtual bool write(const QString& key, const QByteArray& secret) = 0;
    // Deletes the item under key. False when there was none or on failure.
    virtual bool remove(const QString& key) = 0;
    // True when items outlive the process.
    virtual bool isPersistent() const = 0;

protected:
    KeychainBackend() = default;
    KeychainBackend(const KeychainBackend&) = delete;
    KeychainBackend& operator=(const KeychainBackend&) = delete;
};
