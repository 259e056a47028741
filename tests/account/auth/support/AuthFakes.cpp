#include "AuthFakes.h"

#include <KeelCity.h>
#include <KeelCountry.h>
#include <KeelCredential.h>

void Trace::add(const QString& entry) {
    const QMutexLocker lock(&m_mutex);
    m_entries.append(entry);
}

QStringList Trace::entries() const {
    const QMutexLocker lock(&m_mutex);
    return m_entries;
}

QStringList Trace::filtered(const QStringList& prefixes) const {
    QStringList out;
    for (const QString& entry : entries()) {
        for (const QString& prefix : prefixes) {
            if (entry.startsWith(prefix)) {
                out.append(entry);
                break;
            }
        }
    }
    return out;
}

void Trace::clear() {
    const QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

std::optional<QByteArray> RecordingKeychainBackend::read(const QString& key) {
    const QMutexLocker lock(&m_mutex);
    const auto it = m_items.constFind(key);
    if (it == m_items.constEnd())
        return std::nullopt;
    return *it;
}

bool RecordingKeychainBackend::write(const QString& key, const QByteArray& secret) {
    {
        const QMutexLocker lock(&m_mutex);
        m_items.insert(key, secret);
    }
    m_trace->add(QStringLiteral("keychain ") + key);
    return true;
}

bool RecordingKeychainBackend::remove(const QString& key) {
    const QMutexLocker lock(&m_mutex);
    return m_items.remove(key) > 0;
}

QStringList RecordingKeychainBackend::keys() const {
    const QMutexLocker lock(&m_mutex);
    return m_items.keys();
}

QList<QByteArray> RecordingKeychainBackend::values() const {
    const QMutexLocker lock(&m_mutex);
    return m_items.values();
}

void RecordingEventTracking::track(const QString& event, const std::optional<QVariantMap>& properties) {
    const QMutexLocker lock(&m_mutex);
    m_events.push_back({event, properties.value_or(QVariantMap())});
}

void RecordingEventTracking::identify(const QString& distinctId, bool, std::function<void()> completion) {
    {
        const QMutexLocker lock(&m_mutex);
        m_distinctId = distinctId;
    }
    if (completion)
        completion();
}

void RecordingEventTracking::registerSuperProperties(const QVariantMap& properties) {
    const QMutexLocker lock(&m_mutex);
    for (auto it = properties.begin(); it != properties.end(); ++it)
        m_superProperties.insert(it.key(), it.value());
}

void RecordingEventTracking::reset(std::function<void()> completion) {
    {
        const QMutexLocker lock(&m_mutex);
        m_distinctId.reset();
    }
    if (completion)
        completion();
}

QStringList RecordingEventTracking::names() const {
    const QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Event& event : m_events)
        out.append(event.name);
    return out;
}

int RecordingEventTracking::count(const QString& name) const {
    return static_cast<int>(names().count(name));
}

std::optional<QVariantMap> RecordingEventTracking::last(const QString& name) const {
    const QMutexLocker lock(&m_mutex);
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
        if (it->name == name)
            return it->properties;
    }
    return std::nullopt;
}

std::optional<QString> RecordingEventTracking::distinctId() const {
    const QMutexLocker lock(&m_mutex);
    return m_distinctId;
}

QVariantMap RecordingEventTracking::superProperties() const {
    const QMutexLocker lock(&m_mutex);
    return m_superProperties;
}

void RecordingKeelManager::setKeelCredential(const KeelCredential& credential) {
    credentials.push_back(credential);
    m_trace->add(QStringLiteral("credential ") + credential.username());
}

void RecordingKeelManager::connect(const KeelProperties&, ConnectCompletion completion) {
    if (completion)
        completion(std::nullopt);
}

void RecordingKeelManager::pingDedicatedIPServers(const QStringList&,
                                                  std::function<void(QMap<QString, int>)> completion) {
    if (completion)
        completion({});
}

void RecordingKeelManager::getOptimizedCountries(QList<KeelCountry> countries,
                                                 std::function<void(QList<KeelCountry>)> callback) {
    if (callback)
        callback(std::move(countries));
}

void RecordingKeelManager::getOptimizedCities(QList<KeelCity> cities,
                                              std::function<void(QList<KeelCity>)> callback) {
    if (callback)
        callback(std::move(cities));
}

void RecordingSignInAlerts::record(const QString& name) {
    shown.append(name);
    m_trace->add(QStringLiteral("alert ") + name);
}

void RecordingSignInAlerts::showGenericError() {
    record(QStringLiteral("GenericError"));
}

void RecordingSignInAlerts::showAccountExpired(ExpiryPopupSource via) {
    expiredVia = via;
    record(QStringLiteral("AccountExpired"));
}

void RecordingSignInAlerts::showAccountDisabled() {
    record(QStringLiteral("AccountDisabled"));
}

void RecordingSignInAlerts::showSubscriptionRequired() {
    record(QStringLiteral("SubscriptionRequired"));
}

void RecordingSignInAlerts::showMigrationConsentFailed(AppScreen, std::function<void(bool)> completion) {
    m_consent = std::move(completion);
    record(QStringLiteral("MigrationConsent"));
}

void RecordingSignInAlerts::showVpnPasswordFailed(AppScreen, const SignInFailure& error,
                                                   std::function<void()> retry) {
    failureCode = ::failureCode(error);
    m_retry = std::move(retry);
    record(QStringLiteral("VpnPasswordFailed"));
}

bool RecordingSignInAlerts::answerConsent(bool logOut) {
    if (!m_consent)
        return false;
    const auto consent = std::exchange(m_consent, nullptr);
    consent(logOut);
    return true;
}

bool RecordingSignInAlerts::retry() {
    if (!m_retry)
        return false;
    const auto retry = std::exchange(m_retry, nullptr);
    retry();
    return true;
}

void RecordingSignInAlerts::dismissAll() {
    m_consent = nullptr;
    m_retry = nullptr;
}

NotificationTracer::NotificationTracer(NotificationCenter& center, std::shared_ptr<Trace> trace,
                                       const QStringList& names)
    : m_trace(std::move(trace)) {
    for (const QString& name : names) {
        m_observations.push_back(center.addObserver(name, [this](const Notification& notification) {
            m_objects[notification.name].push_back(notification.object);
            m_trace->add(QStringLiteral("notification ") + notification.name);
        }));
    }
}

std::vector<std::any> NotificationTracer::objects(const QString& name) const {
    return m_objects.value(name);
}
