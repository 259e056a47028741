#pragma once

#include "KeychainBackend.h"
#include "MemoryKeychainBackend.h"

#include <QMutex>
#include <QString>

#include <memory>

// Items in the Secret Service (gnome-keyring, KWallet...) reached over D-Bus,
// in its default collection, under the schema "com.harborlinevpn.Keychain"
// with the attributes "service" (this backend's service name) and "account"
// (the item's key). Calls are synchronous; a locked collection is unlocked
// first, which may show the desktop's unlock prompt.
//
// The service is reached at the first call, not at construction. When no
// Secret Service answers then, the backend warns once and keeps items in
// memory for the life of the object; nothing is written to disk.
class SecretServiceKeychainBackend final : public KeychainBackend {
public:
    static constexpr auto kSchemaName = "com.harborlinevpn.Keychain";
    static constexpr auto kDefaultServiceName = "HarborlineVPN";

    // For the Secret Service of the session bus, reached at the first call.
    explicit SecretServiceKeychainBackend(QString serviceName = QString::fromLatin1(kDefaultServiceName));
    ~SecretServiceKeychainBackend() override;

    std::optional<QByteArray> read(const QString& key) override;
    bool write(const QString& key, const QByteArray& secret) override;
    bool remove(const QString& key) override;
    bool isPersistent() const override;

private:
    struct Service;

    Service* service() const;

    QString m_serviceName;
    mutable QMutex m_mutex;
    mutable bool m_connectTried = false;
    mutable std::unique_ptr<Service> m_service; // null: no Secret Service, items in m_fallback
    MemoryKeychainBackend m_fallback;
};
