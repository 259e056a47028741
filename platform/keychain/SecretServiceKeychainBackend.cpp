#include "SecretServiceKeychainBackend.h"

#include "KeychainLogging.h"

#include <QMutexLocker>

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include <utility>

namespace {

constexpr auto kSecretContentType = "application/octet-stream";

const SecretSchema* keychainSchema() {
    // Built once and kept for the life of the process.
    static const SecretSchema* const schema =
        secret_schema_new(SecretServiceKeychainBackend::kSchemaName, SECRET_SCHEMA_NONE, "service",
                          SECRET_SCHEMA_ATTRIBUTE_STRING, "account", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
}

struct GErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

struct GObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using ObjectPtr = std::unique_ptr<T, GObjectDeleter>;

struct HashTableDeleter {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using AttributesPtr = std::unique_ptr<GHashTable, HashTableDeleter>;

struct ValueDeleter {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueDeleter>;

// Takes ownership of a GError filled by a GLib call; null when there was none.
class ErrorSlot {
public:
    GError** out() { return &m_raw; }
    ErrorPtr take() { return ErrorPtr(std::exchange(m_raw, nullptr)); }
    ~ErrorSlot() { take(); }

private:
    GError* m_raw = nullptr;
};

QString describe(const ErrorPtr& error) {
    return error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
}

} // namespace

struct SecretServiceKeychainBackend::Service {
    ObjectPtr<SecretService> proxy;
    QByteArray serviceName;

    AttributesPtr attributes(const QString& key) const {
        AttributesPtr table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
        g_hash_table_insert(table.get(), g_strdup("service"), g_strdup(serviceName.constData()));
        g_hash_table_insert(table.get(), g_strdup("account"), g_strdup(key.toUtf8().constData()));
        return table;
    }

    // New items go to the default collection; the service refuses to change
    // a locked one, so unlock it first (the desktop may prompt the user).
    bool unlockDefaultCollection() const {
        ErrorSlot error;
        ObjectPtr<SecretCollection> collection(secret_collection_for_alias_sync(
            proxy.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, error.out()));
        if (auto failure = error.take()) {
            qCWarning(lcKeychain) << "Cannot find the default keyring:" << describe(failure);
            return false;
        }
        if (!collection || !secret_collection_get_locked(collection.get())) {
            // No default collection yet: storing creates it.
            return true;
        }
        GList objects{collection.get(), nullptr, nullptr};
        const gint unlocked =
            secret_service_unlock_sync(proxy.get(), &objects, nullptr, nullptr, error.out());
        if (auto failure = error.take()) {
            qCWarning(lcKeychain) << "Cannot unlock the default keyring:" << describe(failure);
            return false;
        }
        if (unlocked == 0) {
            qCWarning(lcKeychain) << "The default keyring stays locked";
            return false;
        }
        return true;
    }
};

SecretServiceKeychainBackend::SecretServiceKeychainBackend(QString serviceName)
    : m_serviceName(std::move(serviceName)) {}

// A proxy of our own on the session bus, made at the first call: a program
// that builds its stores early does not wait for the service before its
// window is up. Opening the transfer session asks the service itself, so a
// bus on which nobody provides it (and nothing can be started to provide it)
// fails here rather than at the first item. The caller holds the mutex.
SecretServiceKeychainBackend::Service* SecretServiceKeychainBackend::service() const {
    if (m_connectTried)
        return m_service.get();
    m_connectTried = true;
    ErrorSlot error;
    ObjectPtr<SecretService> proxy(secret_service_open_sync(
        SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, error.out()));
    if (!proxy) {
        qCWarning(lcKeychain).noquote()
            << "No Secret Service is reachable (" + describe(error.take()) + ")."
            << "Secrets are kept in memory and will be lost when the application quits.";
        return nullptr;
    }
    // GLib ends the process when its session connection closes; losing the
    // keyring must not take the application down with it.
    g_dbus_connection_set_exit_on_close(g_dbus_proxy_get_connection(G_DBUS_PROXY(proxy.get())), FALSE);
    m_service = std::make_unique<Service>();
    m_service->proxy = std::move(proxy);
    m_service->serviceName = m_serviceName.toUtf8();
    return m_service.get();
}

SecretServiceKeychainBackend::~SecretServiceKeychainBackend() = default;

std::optional<QByteArray> SecretServiceKeychainBackend::read(const QString& key) {
    QMutexLocker lock(&m_mutex);
    Service* const service = this->service();
    if (!service) {
        return m_fallback.read(key);
    }
    ErrorSlot error;
    const AttributesPtr attributes = service->attributes(key);
    const ValuePtr value(secret_service_lookup_sync(service->proxy.get(), keychainSchema(),
                                                    attributes.get(), nullptr, error.out()));
    if (auto failure = error.take()) {
        qCWarning(lcKeychain) << "Reading keychain item" << key << "failed:" << describe(failure);
        return std::nullopt;
    }
    if (!value) {
        return std::nullopt;
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return QByteArray(bytes, qsizetype(length));
}

bool SecretServiceKeychainBackend::write(const QString& key, const QByteArray& secret) {
    QMutexLocker lock(&m_mutex);
    Service* const service = this->service();
    if (!service) {
        return m_fallback.write(key, secret);
    }
    if (!service->unlockDefaultCollection()) {
        return false;
    }
    ErrorSlot error;
    const AttributesPtr attributes = service->attributes(key);
    const ValuePtr value(secret_value_new(secret.constData(), secret.size(), kSecretContentType));
    const QByteArray label = (m_serviceName + QStringLiteral(": ") + key).toUtf8();
    const gboolean stored = secret_service_store_sync(service->proxy.get(), keychainSchema(),
                                                      attributes.get(), SECRET_COLLECTION_DEFAULT,
                                                      label.constData(), value.get(), nullptr, error.out());
    if (!stored) {
        qCWarning(lcKeychain) << "Writing keychain item" << key << "failed:" << describe(error.take());
        return false;
    }
    qCDebug(lcKeychain) << "Stored keychain item" << key;
    return true;
}

bool SecretServiceKeychainBackend::remove(const QString& key) {
    QMutexLocker lock(&m_mutex);
    Service* const service = this->service();
    if (!service) {
        return m_fallback.remove(key);
    }
    if (!service->unlockDefaultCollection()) {
        return false;
    }
    ErrorSlot error;
    const AttributesPtr attributes = service->attributes(key);
    const gboolean removed = secret_service_clear_sync(service->proxy.get(), keychainSchema(),
                                                       attributes.get(), nullptr, error.out());
    if (auto failure = error.take()) {
        qCWarning(lcKeychain) << "Deleting keychain item" << key << "failed:" << describe(failure);
        return false;
    }
    if (removed) {
        qCDebug(lcKeychain) << "Deleted keychain item" << key;
    }
    return removed;
}

bool SecretServiceKeychainBackend::isPersistent() const {
    QMutexLocker lock(&m_mutex);
    return service() != nullptr;
}
