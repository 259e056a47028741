#include "MemoryKeychainBackend.h"

#include <QMutexLocker>

std::optional<QByteArray> MemoryKeychainBackend::read(const QString& key) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_items.constFind(key);
    if (it == m_items.cend()) {
        return std::nullopt;
    }
    return *it;
}

bool MemoryKeychainBackend::write(const QString& key, const QByteArray& secret) {
    QMutexLocker lock(&m_mutex);
    m_items.insert(key, secret);
    return true;
}

bool MemoryKeychainBackend::remove(const QString& key) {
    QMutexLocker lock(&m_mutex);
    return m_items.remove(key) > 0;
}

bool MemoryKeychainBackend::isPersistent() const {
    return false;
}
