#include "Keychain.h"

#include "SecretServiceKeychainBackend.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>

#include <utility>

namespace {

QMutex& defaultBackendMutex() {
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<KeychainBackend>& defaultBackendSlot() {
    static std::shared_ptr<KeychainBackend> backend;
    return backend;
}

} // namespace

Keychain::Keychain(QString keyPrefix, std::shared_ptr<KeychainBackend> backend)
    : m_keyPrefix(std::move(keyPrefix)), m_backend(backend ? std::move(backend) : defaultBackend()) {}

std::optional<QString> Keychain::get(const QString& key) const {
    const auto data = getData(key);
    if (!data) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*data);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

std::optional<QByteArray> Keychain::getData(const QString& key) const {
    return m_backend->read(fullKey(key));
}

bool Keychain::set(const QString& value, const QString& key) {
    return setData(value.toUtf8(), key);
}

bool Keychain::setData(const QByteArray& value, const QString& key) {
    return m_backend->write(fullKey(key), value);
}

bool Keychain::remove(const QString& key) {
    return m_backend->remove(fullKey(key));
}

bool Keychain::isPersistent() const {
    return m_backend->isPersistent();
}

std::shared_ptr<KeychainBackend> Keychain::defaultBackend() {
    QMutexLocker lock(&defaultBackendMutex());
    auto& backend = defaultBackendSlot();
    if (!backend) {
        backend = std::make_shared<SecretServiceKeychainBackend>();
    }
    return backend;
}

void Keychain::setDefaultBackend(std::shared_ptr<KeychainBackend> backend) {
    QMutexLocker lock(&defaultBackendMutex());
    defaultBackendSlot() = std::move(backend);
}

QString Keychain::fullKey(const QString& key) const {
    return m_keyPrefix + key;
}
