#pragma once

#include "AutoConnectOption.h"
#include "KeelDataFetcherServer.h"
#include "NotificationCenter.h"
#include "PersonalizeServer.h"
#include "RequestError.h"
#include "TestGroup.h"
#include "User.h"
#include "UserDefaults.h"
#include "VPNAccount.h"
#include "VPNProtocol.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The settings and small pieces of state of the signed-in VPN user: protocol
// choice, connection behaviour, recent and favourite locations, the
// customer's VPN accounts, the auto-connect and dedicated servers, liked and
// disliked data centres, and flags of the rating and onboarding flows.
//
// Every setting lives in the user defaults under "<vpn user name>.<name>",
// the user name read afresh for every access (empty when nobody is signed
// in, giving ".<name>"); the VPN account list is kept under
// "<client id>.vpnAccounts" instead. No cache: every read goes to the store
// and every write straight to it. Notifications are posted synchronously,
// after the write they announce.
class PreservedPreferences {
public:
    using VPNProtocol = ::VPNProtocol;
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;
    using ServerList = QList<ServerPtr>;
    // Location key to the data centres the user liked or disliked there.
    using PersonalizeServers = QMap<QString, QList<PersonalizeServer>>;

    // Posted by resetAll() as its last step, with no object.
    static constexpr const char* PreferencesRefreshedNotification = "PreferencesRefreshed";
    // Posted after the flag was stored, with the new bool as object.
    static constexpr const char* PasswordChangedNotification = "PasswordChanged";
    static constexpr const char* AutomaticProtocolChangedNotification = "AutomaticProtocolChanged";
    // Posted after the dedicated server was stored, with the server
    // (ServerPtr) as object, or no object for none.
    static constexpr const char* DedicatedIpUpdatedNotification = "DedicatedIpUpdated";

    explicit PreservedPreferences(UserDefaults& defaults = UserDefaults::standard(),
                                  User userPreference = User(),
                                  NotificationCenter& center = NotificationCenter::defaultCenter());

    UserDefaults& defaults() const { return m_defaults; }
    const User& userPreference() const { return m_user; }

    // Location lists; empty when absent, unreadable entries are skipped.
    // Storing the recents posts RecentsUpdated with the stored list.
    ServerList recents() const;
    void setRecents(const ServerList& servers);
    ServerList favorites() const;
    void setFavorites(const ServerList& servers);
    // The location list as last fetched (write only).
    void setCountries(const ServerList& servers);

    // The customer's VPN accounts, under the client id (0 when absent); a
    // fresh list on every read, empty when absent.
    QList<VPNAccount> vpnAccounts() const;
    void setVpnAccounts(const QList<VPNAccount>& accounts);

    // Flags that read true until something stores false; the first read of
    // an absent key stores true.
    bool allowVPNNotifications() const;
    void setAllowVPNNotifications(bool value);
    bool launchOnStartUp() const;
    void setLaunchOnStartUp(bool value);
    bool automaticallyCheckForUpdate() const;
    void setAutomaticallyCheckForUpdate(bool value);
    bool connectToFallback() const;
    void setConnectToFallback(bool value);
    bool isB2C() const;
    // Setting true first selects IPSec; then the flag is stored and
    // AutomaticProtocolChanged is posted (for false as well).
    bool automaticProtocol() const;
    void setAutomaticProtocol(bool value);

    // Flags that read false when absent; reading never writes.
    bool enablePing() const;
    void setEnablePing(bool value);
    bool isFromDetail() const;
    void setIsFromDetail(bool value);
    bool isInstallNow() const;
    void setIsInstallNow(bool value);
    bool isAlreadyShownDetailScreen() const;
    void setIsAlreadyShownDetailScreen(bool value);
    bool reconnectOnLaunch() const;
    void setReconnectOnLaunch(bool value);
    bool preventSleep() const;
    void setPreventSleep(bool value);
    bool autoConnectFromSleep() const;
    void setAutoConnectFromSleep(bool value);
    bool enablePersonaliseServer() const;
    void setEnablePersonaliseServer(bool value);
    bool desiredOutcomeAchieved() const;
    void setDesiredOutcomeAchieved(bool value);
    bool ratedOnStore() const;
    void setRatedOnStore(bool value);
    bool referredAFriend() const;
    void setReferredAFriend(bool value);
    bool autoReconnectOnConnectionDrop() const;
    void setAutoReconnectOnConnectionDrop(bool value);
    bool onDemandRulesEnabled() const;
    bool enableIKS() const;
    void setEnableIKS(bool value);
    // Stores the flag, then posts PasswordChanged.
    bool passwordChanged() const;
    void setPasswordChanged(bool value);

    // None when absent or not a date; setting none removes the key.
    std::optional<QDateTime> pingedAt() const;
    void setPingedAt(const std::optional<QDateTime>& date);

    // IPSec when absent or not an integer from 0 to 4.
    VPNProtocol selectedProtocol() const;
    void setSelectedProtocol(VPNProtocol protocol);
    VPNProtocol dialedProtocol() const;
    void setDialedProtocol(VPNProtocol protocol);

    // True once per user name: that read stores "FALSE".
    bool isFirstLogin() const;
    // The stored group; otherwise a fresh draw, which is stored.
    TestGroup userTestGroup() const;

    // None when absent or when any element is not text.
    std::optional<QStringList> connectOnDemandMatchDomains() const;

    // None when absent or undecodable; setting none stores JSON null.
    ServerPtr autoConnectServer() const;
    void setAutoConnectServer(const ServerPtr& server);
    // Stores the server, then posts DedicatedIpUpdated.
    ServerPtr dedicatedServer() const;
    void setDedicatedServer(const ServerPtr& server);

    // AutoSelect when absent or not one of the raw values.
    AutoConnectOption autoConnectVia() const;
    void setAutoConnectVia(AutoConnectOption option);

    // Stored as JSON; anything that does not decode as this dictionary reads
    // as none. Setting none stores an empty dictionary.
    std::optional<PersonalizeServers> personalizeServer() const;
    void setPersonalizeServer(const std::optional<PersonalizeServers>& servers);
    // The identifiers, joined with ",", of the data centres disliked (or
    // liked) at `locationKey`, in stored order; none when the key is none or
    // has no entry, the empty text when no entry qualifies.
    std::optional<QString> dislikedServers(const std::optional<QString>& locationKey) const;
    std::optional<QString> likedServers(const std::optional<QString>& locationKey) const;

    // The last dedicated-IP request error, stored as JSON; anything that
    // does not decode reads as none. Setting none removes the key.
    std::optional<RequestError> dedicatedIpApiError() const;
    void setDedicatedIpApiError(const std::optional<RequestError>& error);

    void setReferralLink(const QString& link);

    // True when the selected protocol needs a system extension that is not
    // activated: OpenVPN (TCP or UDP) and WireGuard, each by its own status.
    bool isSystemExtensionRequired() const;

    // Clears the per-user settings of the signed-in user: removes them,
    // clears the recommended server's favourite mark and stores it again,
    // posts KeelRecommendedServerUpdated, then PreferencesRefreshed. Does
    // nothing while no user name is stored. The VPN accounts, the test group,
    // the first-login mark and the rating flags survive.
    void resetAll();

private:
    QString key(const char* name) const;
    bool boolDefaultingTrue(const char* name) const;
    bool boolValue(const char* name) const;
    void setBool(const char* name, bool value);
    VPNProtocol protocolValue(const char* name) const;
    ServerList serverList(const char* name) const;
    std::optional<QString> personalizedServers(const std::optional<QString>& locationKey, bool liked) const;

    UserDefaults& m_defaults;
    User m_user;
    NotificationCenter& m_center;
};
