#include "PreservedPreferences.h"

#include "AppPreferences.h"
#include "SettingsLogging.h"
#include "StoredValues.h"
#include "SystemExtensionStatus.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace {

// The settings resetAll() removes, in this order.
constexpr const char* ResetKeys[] = {
    "recents",
    "favorites",
    "allowVPNNotifications",
    "connectedServer",
    "launchOnStartUp",
    "reconnectOnLaunch",
    "autoReconnectOnConnectionDrop",
    "onDemandRulesEnabled",
    "connectOnDemandMatchDomains",
    "preventSleep",
    "autoConnectFromSleep",
    "automaticallyCheckForUpdate",
    "enablePing",
    "autoConnectServer",
    "autoConnectVia",
    "automaticProtocol",
    "enablePersonaliseServer",
    "personalizeServer",
    "enableIKS",
    "connectToFallback",
    "selectedProtocol",
};

QByteArray encodePersonalizeServers(const PreservedPreferences::PersonalizeServers& servers) {
    QJsonObject json;
    for (auto it = servers.cbegin(); it != servers.cend(); ++it) {
        QJsonArray entries;
        for (const PersonalizeServer& server : it.value())
            entries.append(server.encode());
        json.insert(it.key(), entries);
    }
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<PreservedPreferences::PersonalizeServers> decodePersonalizeServers(const QByteArray& data) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    PreservedPreferences::PersonalizeServers servers;
    const QJsonObject json = document.object();
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        QList<PersonalizeServer> entries;
        for (const QJsonValue& entry : it.value().toArray()) {
            auto server = JsonDecoder::decodeValue<PersonalizeServer>(entry);
            if (!server)
                return std::nullopt;
            entries.append(*server);
        }
        servers.insert(it.key(), entries);
    }
    return servers;
}

} // namespace

PreservedPreferences::PreservedPreferences(UserDefaults& defaults, User userPreference,
                                           NotificationCenter& center)
    : m_defaults(defaults), m_user(std::move(userPreference)), m_center(center) {}

QString PreservedPreferences::key(const char* name) const {
    return m_user.vpnUsername().value_or(QString()) + QLatin1Char('.') + QLatin1String(name);
}

bool PreservedPreferences::boolDefaultingTrue(const char* name) const {
    const QString k = key(name);
    if (!m_defaults.contains(k))
        m_defaults.setBoolean(k, true);
    return m_defaults.boolean(k);
}

bool PreservedPreferences::boolValue(const char* name) const {
    return m_defaults.boolean(key(name));
}

void PreservedPreferences::setBool(const char* name, bool value) {
    m_defaults.setBoolean(key(name), value);
}

PreservedPreferences::VPNProtocol PreservedPreferences::protocolValue(const char* name) const {
    const QVariant stored = m_defaults.object(key(name));
    if (stored.typeId() != QMetaType::LongLong && stored.typeId() != QMetaType::Int)
        return VPNProtocol::IPSec;
    return VPNProtocol::fromRawValue(stored.toLongLong()).value_or(VPNProtocol::IPSec);
}

PreservedPreferences::ServerList PreservedPreferences::serverList(const char* name) const {
    return StoredValues(m_defaults).codableArray<ServerPtr>(key(name)).value_or(ServerList());
}

PreservedPreferences::ServerList PreservedPreferences::recents() const {
    return serverList("recents");
}

void PreservedPreferences::setRecents(const ServerList& servers) {
    StoredValues(m_defaults).setCodableArray<ServerPtr>(servers, key("recents"));
    m_center.post(QString::fromLatin1(KeelDataFetcherTypes::RecentsUpdatedNotification), servers);
}

PreservedPreferences::ServerList PreservedPreferences::favorites() const {
    return serverList("favorites");
}

void PreservedPreferences::setFavorites(const ServerList& servers) {
    StoredValues(m_defaults).setCodableArray<ServerPtr>(servers, key("favorites"));
}

void PreservedPreferences::setCountries(const ServerList& servers) {
    StoredValues(m_defaults).setCodableArray<ServerPtr>(servers, key("countries"));
}

QList<VPNAccount> PreservedPreferences::vpnAccounts() const {
    const QString accountsKey = QString::number(m_user.clientId()) + QStringLiteral(".vpnAccounts");
    return StoredValues(m_defaults).codableArray<VPNAccount>(accountsKey).value_or(QList<VPNAccount>());
}

void PreservedPreferences::setVpnAccounts(const QList<VPNAccount>& accounts) {
    const QString accountsKey = QString::number(m_user.clientId()) + QStringLiteral(".vpnAccounts");
    StoredValues(m_defaults).setCodableArray<VPNAccount>(accounts, accountsKey);
}

// clang-format off
bool PreservedPreferences::allowVPNNotifications() const { return boolDefaultingTrue("allowVPNNotifications"); }
void PreservedPreferences::setAllowVPNNotifications(bool value) { setBool("allowVPNNotifications", value); }
bool PreservedPreferences::launchOnStartUp() const { return boolDefaultingTrue("launchOnStartUp"); }
void PreservedPreferences::setLaunchOnStartUp(bool value) { setBool("launchOnStartUp", value); }
bool PreservedPreferences::automaticallyCheckForUpdate() const { return boolDefaultingTrue("automaticallyCheckForUpdate"); }
void PreservedPreferences::setAutomaticallyCheckForUpdate(bool value) { setBool("automaticallyCheckForUpdate", value); }
bool PreservedPreferences::connectToFallback() const { return boolDefaultingTrue("connectToFallback"); }
void PreservedPreferences::setConnectToFallback(bool value) { setBool("connectToFallback", value); }
bool PreservedPreferences::isB2C() const { return boolDefaultingTrue("isB2C"); }
bool PreservedPreferences::automaticProtocol() const { return boolDefaultingTrue("automaticProtocol"); }

bool PreservedPreferences::enablePing() const { return boolValue("enablePing"); }
void PreservedPreferences::setEnablePing(bool value) { setBool("enablePing", value); }
bool PreservedPreferences::isFromDetail() const { return boolValue("isFromDetail"); }
void PreservedPreferences::setIsFromDetail(bool value) { setBool("isFromDetail", value); }
bool PreservedPreferences::isInstallNow() const { return boolValue("isInstallNow"); }
void PreservedPreferences::setIsInstallNow(bool value) { setBool("isInstallNow", value); }
bool PreservedPreferences::isAlreadyShownDetailScreen() const { return boolValue("isAlreadyShownDetailScreen"); }
void PreservedPreferences::setIsAlreadyShownDetailScreen(bool value) { setBool("isAlreadyShownDetailScreen", value); }
bool PreservedPreferences::reconnectOnLaunch() const { return boolValue("reconnectOnLaunch"); }
void PreservedPreferences::setReconnectOnLaunch(bool value) { setBool("reconnectOnLaunch", value); }
bool PreservedPreferences::preventSleep() const { return boolValue("preventSleep"); }
void PreservedPreferences::setPreventSleep(bool value) { setBool("preventSleep", value); }
bool PreservedPreferences::autoConnectFromSleep() const { return boolValue("autoConnectFromSleep"); }
void PreservedPreferences::setAutoConnectFromSleep(bool value) { setBool("autoConnectFromSleep", value); }
bool PreservedPreferences::enablePersonaliseServer() const { return boolValue("enablePersonaliseServer"); }
void PreservedPreferences::setEnablePersonaliseServer(bool value) { setBool("enablePersonaliseServer", value); }
bool PreservedPreferences::desiredOutcomeAchieved() const { return boolValue("desiredOutcomeAchieved"); }
void PreservedPreferences::setDesiredOutcomeAchieved(bool value) { setBool("desiredOutcomeAchieved", value); }
bool PreservedPreferences::ratedOnStore() const { return boolValue("ratedOnStore"); }
void PreservedPreferences::setRatedOnStore(bool value) { setBool("ratedOnStore", value); }
bool PreservedPreferences::referredAFriend() const { return boolValue("referredAFriend"); }
void PreservedPreferences::setReferredAFriend(bool value) { setBool("referredAFriend", value); }
bool PreservedPreferences::autoReconnectOnConnectionDrop() const { return boolValue("autoReconnectOnConnectionDrop"); }
void PreservedPreferences::setAutoReconnectOnConnectionDrop(bool value) { setBool("autoReconnectOnConnectionDrop", value); }
bool PreservedPreferences::onDemandRulesEnabled() const { return boolValue("onDemandRulesEnabled"); }
bool PreservedPreferences::enableIKS() const { return boolValue("enableIKS"); }
void PreservedPreferences::setEnableIKS(bool value) { setBool("enableIKS", value); }
bool PreservedPreferences::passwordChanged() const { return boolValue("passwordChanged"); }

PreservedPreferences::VPNProtocol PreservedPreferences::selectedProtocol() const { return protocolValue("selectedProtocol"); }
void PreservedPreferences::setSelectedProtocol(VPNProtocol protocol) { m_defaults.setInteger(key("selectedProtocol"), protocol.rawValue()); }
PreservedPreferences::VPNProtocol PreservedPreferences::dialedProtocol() const { return protocolValue("dialedProtocol"); }
void PreservedPreferences::setDialedProtocol(VPNProtocol protocol) { m_defaults.setInteger(key("dialedProtocol"), protocol.rawValue()); }
// clang-format on

void PreservedPreferences::setAutomaticProtocol(bool value) {
    if (value)
        setSelectedProtocol(VPNProtocol::IPSec);
    setBool("automaticProtocol", value);
    m_center.post(QString::fromLatin1(AutomaticProtocolChangedNotification), value);
}

void PreservedPreferences::setPasswordChanged(bool value) {
    setBool("passwordChanged", value);
    m_center.post(QString::fromLatin1(PasswordChangedNotification), value);
}

std::optional<QDateTime> PreservedPreferences::pingedAt() const {
    return m_defaults.date(key("pingedAt"));
}

void PreservedPreferences::setPingedAt(const std::optional<QDateTime>& date) {
    if (date) {
        m_defaults.set(key("pingedAt"), *date);
    } else {
        m_defaults.remove(key("pingedAt"));
    }
}

bool PreservedPreferences::isFirstLogin() const {
    const QString k = key("firstLogin");
    if (m_defaults.string(k))
        return false;
    m_defaults.setString(k, QStringLiteral("FALSE"));
    return true;
}

TestGroup PreservedPreferences::userTestGroup() const {
    const QString k = key("userTestGroup");
    if (const auto stored = m_defaults.string(k)) {
        if (const auto group = testGroupFromRawValue(*stored))
            return *group;
    }
    const TestGroup group = testGroupForDraw(static_cast<int>(QRandomGenerator::global()->bounded(101)));
    m_defaults.setString(k, rawValue(group));
    return group;
}

std::optional<QStringList> PreservedPreferences::connectOnDemandMatchDomains() const {
    const std::optional<QVariantList> stored = m_defaults.array(key("connectOnDemandMatchDomains"));
    if (!stored)
        return std::nullopt;
    QStringList domains;
    for (const QVariant& item : *stored) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        domains.append(item.toString());
    }
    return domains;
}

PreservedPreferences::ServerPtr PreservedPreferences::autoConnectServer() const {
    return StoredValues(m_defaults).codable<ServerPtr>(key("autoConnectServer"));
}

void PreservedPreferences::setAutoConnectServer(const ServerPtr& server) {
    StoredValues(m_defaults).setCodable<ServerPtr>(server, key("autoConnectServer"));
}

PreservedPreferences::ServerPtr PreservedPreferences::dedicatedServer() const {
    return StoredValues(m_defaults).codable<ServerPtr>(key("dedicatedServer"));
}

void PreservedPreferences::setDedicatedServer(const ServerPtr& server) {
    StoredValues(m_defaults).setCodable<ServerPtr>(server, key("dedicatedServer"));
    m_center.post(QString::fromLatin1(DedicatedIpUpdatedNotification),
                  server ? std::any(server) : std::any());
}

AutoConnectOption PreservedPreferences::autoConnectVia() const {
    const std::optional<QString> stored = m_defaults.string(key("autoConnectVia"));
    if (!stored)
        return AutoConnectOption::AutoSelect;
    return AutoConnectOption::fromRawValue(*stored).value_or(AutoConnectOption::AutoSelect);
}

void PreservedPreferences::setAutoConnectVia(AutoConnectOption option) {
    m_defaults.setString(key("autoConnectVia"), option.rawValue());
}

std::optional<PreservedPreferences::PersonalizeServers> PreservedPreferences::personalizeServer() const {
    const std::optional<QByteArray> data = m_defaults.data(key("personalizeServer"));
    if (!data)
        return std::nullopt;
    auto servers = decodePersonalizeServers(*data);
    if (!servers)
        qCDebug(lcSettings) << "the stored personalised servers do not decode";
    return servers;
}

void PreservedPreferences::setPersonalizeServer(const std::optional<PersonalizeServers>& servers) {
    m_defaults.setData(key("personalizeServer"),
                       encodePersonalizeServers(servers.value_or(PersonalizeServers())));
}

std::optional<QString> PreservedPreferences::personalizedServers(const std::optional<QString>& locationKey,
                                                                 bool liked) const {
    if (!locationKey)
        return std::nullopt;
    const std::optional<PersonalizeServers> servers = personalizeServer();
    if (!servers || servers->isEmpty())
        return std::nullopt;
    const auto entry = servers->constFind(*locationKey);
    if (entry == servers->cend())
        return std::nullopt;
    QStringList identifiers;
    for (const PersonalizeServer& server : entry.value()) {
        if (server.liked == liked)
            identifiers.append(server.identifier);
    }
    return identifiers.join(QLatin1Char(','));
}

std::optional<QString>
PreservedPreferences::dislikedServers(const std::optional<QString>& locationKey) const {
    return personalizedServers(locationKey, false);
}

std::optional<QString> PreservedPreferences::likedServers(const std::optional<QString>& locationKey) const {
    return personalizedServers(locationKey, true);
}

std::optional<RequestError> PreservedPreferences::dedicatedIpApiError() const {
    return StoredValues(m_defaults).codable<RequestError>(key("dedicatedIpApiError"));
}

void PreservedPreferences::setDedicatedIpApiError(const std::optional<RequestError>& error) {
    if (error) {
        StoredValues(m_defaults).setCodable<RequestError>(error, key("dedicatedIpApiError"));
    } else {
        m_defaults.remove(key("dedicatedIpApiError"));
    }
}

void PreservedPreferences::setReferralLink(const QString& link) {
    m_defaults.setString(key("referralLink"), link);
}

bool PreservedPreferences::isSystemExtensionRequired() const {
    const char* statusKey = nullptr;
    switch (selectedProtocol()) {
    case VPNProtocol::IPSec:
    case VPNProtocol::IKEv2:
        return false;
    case VPNProtocol::TCP:
    case VPNProtocol::UDP:
        statusKey = AppPreferences::OpenVPNSystemExtensionStatusKey;
        break;
    case VPNProtocol::WireGuard:
        statusKey = AppPreferences::WgSystemExtensionStatusKey;
        break;
    }
    const auto status = systemExtensionStatusFromRawValue(m_defaults.integer(QString::fromLatin1(statusKey)));
    return status != SystemExtensionStatus::activated;
}

void PreservedPreferences::resetAll() {
    const std::optional<QString> username = m_user.vpnUsername();
    if (!username)
        return;

    for (const char* name : ResetKeys) {
        m_defaults.remove(*username + QLatin1Char('.') + QLatin1String(name));
    }

    const StoredValues stored(m_defaults);
    const QString recommendedKey = QString::fromLatin1(AppPreferences::RecommendedServerKey);
    const ServerPtr recommended = stored.codable<ServerPtr>(recommendedKey);
    if (recommended)
        recommended->favorite = false;
    stored.setCodable<ServerPtr>(recommended, recommendedKey);

    m_center.post(QString::fromLatin1(AppPreferences::KeelRecommendedServerUpdatedNotification),
                  recommended ? std::any(recommended) : std::any());
    m_center.post(QString::fromLatin1(PreferencesRefreshedNotification));
}
