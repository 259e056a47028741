#pragma once

#include "KeychainBackend.h"

#include <QHash>
#include <QMutex>

// Items held in this object only; they are gone when it is destroyed.
class MemoryKeychainBackend final : public KeychainBackend {
public:
    MemoryKeychainBackend() = default;

    std::optional<QByteArray> read(const QString& key) override;
    bool write(const QString& key, const QByteArray& secret) override;
    bool remove(const QString& key) override;
    bool isPersistent() const override;

private:
    QMutex m_mutex;
    QHash<QString, QByteArray> m_items;
};
