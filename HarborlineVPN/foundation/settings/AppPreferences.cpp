#include "AppPreferences.h"

#include <ServiceSites.h>

#include "AppQueryItems.h"
#include "L10n.h"
#include "PreferredLocalization.h"
#include "StoredValues.h"
#include "User.h"

#include <QLocale>
#include <QUrl>

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

AppPreferences::AppPreferences(UserDefaults& defaults, Keychain keychain, NotificationCenter& center,
                               BundleInfo bundle)
    : m_defaults(defaults), m_keychain(std::move(keychain)), m_center(center), m_bundle(std::move(bundle)) {}

QString AppPreferences::websiteHomeAddress() {
    return ServiceSites::fromBundle().page(ServiceSites::Site::Website).toString();
}

UpdateAvailable AppPreferences::updateAvailable() const {
    if (auto stored = StoredValues(m_defaults).codable<UpdateAvailable>(key(UpdateAvailableKey))) {
        return *stored;
    }
    const QString runningVersion = m_bundle.value(QString::fromLatin1(BundleInfo::ShortVersionKey));
    const QUrl releaseNotes = AppQueryItems::appendedTo(QUrl(websiteHomeAddress()));
    return UpdateAvailable{runningVersion, runningVersion, releaseNotes.toString()};
}

QList<KeelCountry> AppPreferences::countries() const {
    return StoredValues(m_defaults)
        .codableArray<KeelCountry>(key(CountriesKey))
        .value_or(QList<KeelCountry>());
}

void AppPreferences::setCountries(const std::optional<QList<KeelCountry>>& countries) {
    StoredValues(m_defaults).setCodableArray(countries, key(CountriesKey));
}

void AppPreferences::setLastFeedbackConnectionId(const std::optional<QString>& connectionId) {
    if (connectionId) {
        m_defaults.setString(key(LastFeedbackConnectionIdKey), *connectionId);
    } else {
        m_defaults.remove(key(LastFeedbackConnectionIdKey));
    }
}

std::optional<QString> AppPreferences::onGoingConnectionId() const {
    return m_defaults.string(key(OnGoingConnectionIdKey));
}

std::optional<LastConnection> AppPreferences::lastConnection() const {
    return StoredValues(m_defaults).codable<LastConnection>(key(LastConnectionKey));
}

std::optional<QDateTime> AppPreferences::appInstallTime() const {
    const QString username = m_defaults.string(QString::fromLatin1(User::VpnUsernameKey)).value_or(QString());
    return m_defaults.date(username + QStringLiteral(".appInstallTime"));
}

qint64 AppPreferences::dataStoreVersion() {
    const qint64 bundleVersion =
        m_bundle.integer(QString::fromLatin1(BundleInfo::DataStoreVersionKey)).value_or(0);
    const qint64 stored = m_defaults.integer(key(DataStoreVersionKey));
    if (stored != 0)
        return stored;
    m_defaults.setInteger(key(DataStoreVersionKey), bundleVersion);
    return bundleVersion;
}

Appearance AppPreferences::appearance() const {
    // A value no version wrote follows the system rather than forcing one look.
    return appearanceFromRawValue(m_defaults.integer(key(AppearanceKey))).value_or(Appearance::systemDefault);
}

QString AppPreferences::apiValue(const QString& name) const {
    return m_keychain.get(m_bundle.releaseCode() + QStringLiteral("_API_") + name).value_or(QString());
}

QString AppPreferences::preferredLanguageCode() const {
    if (const auto stored = m_defaults.string(key(PreferredLanguageCodeKey)))
        return *stored;
    const QString chosen = preferredLocalization(L10n::availableLanguages(), QLocale::system().uiLanguages());
    return chosen.isEmpty() ? QStringLiteral("en") : chosen;
}

void AppPreferences::setOpenVPNSystemExtensionStatus(SystemExtensionStatus status) {
    setExtensionStatus(status, key(OpenVPNSystemExtensionStatusKey));
}

void AppPreferences::setWgSystemExtensionStatus(SystemExtensionStatus status) {
    setExtensionStatus(status, key(WgSystemExtensionStatusKey));
}

void AppPreferences::setExtensionStatus(SystemExtensionStatus status, const QString& key) {
    m_defaults.setInteger(key, static_cast<qint64>(status));
    m_center.post(QString::fromLatin1(ExtensionStatusChangedNotification),
                  status == SystemExtensionStatus::activated);
}

Domain AppPreferences::activeDomain() const {
    return StoredValues(m_defaults).codable<Domain>(key(ActiveDomainKey)).value_or(Domain::builtInDefault());
}

std::optional<QString> lastConnectedServerCode() {
    const std::optional<LastConnection> connection = AppPreferences().lastConnection();
    if (!connection || !connection->server)
        return std::nullopt;
    return connection->server->code;
}
