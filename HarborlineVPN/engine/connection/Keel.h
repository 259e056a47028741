#pragma once

#include "EngineError.h"
#include "KeelConnectRequest.h"
#include "KeelConnectedInfo.h"
#include "KeelConnectionInfo.h"
#include "KeelDataTransmission.h"
#include "KeelEnvironment.h"
#include "KeelNotifications.h"
#include "KeelServices.h"

#include <DedicatedIPHost.h>
#include <KeelTypes.h>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The application's VPN service over the SDK: set-up, connect by country,
// city, dedicated IP or smart connect, reconnect, the state and information
// of the current connection, and the handlers of the SDK's location answers.
//
// There is no shared instance: each screen or model builds its own
// (makeDefault()), and every Keel sees the same SDK state through the SDK's
// one manager and the same stores. Copies share their collaborators. The
// engine posts its notifications (see KeelNotifications) on the thread of
// the SDK callback that caused them and makes no hop; screens move to the
// main thread themselves.
class Keel : public KeelTypes, public KeelNotifications {
public:
    using ConnectionInfo = KeelConnectionInfo;
    using ConnectedInfo = KeelConnectedInfo;
    using DataTransmission = KeelDataTransmission;
    using ConnectRequest = KeelConnectRequest;
    using Environment = KeelEnvironment;
    using Completion = std::function<void(std::optional<EngineError>)>;
    using Server = KeelDataFetcherTypes::Server;
    using ServerType = KeelDataFetcherTypes::ServerType;

    // The unit of a formatted byte count: its index is what formatByteCount()
    // gives, its name the text the screens show ("B" ... "TB").
    enum class ByteUnit { B = 0, KB = 1, MB = 2, GB = 3, TB = 4 };
    struct ByteCount {
        ByteUnit unit = ByteUnit::B;
        double value = 0;
        bool operator==(const ByteCount&) const = default;
    };

    Keel(std::shared_ptr<KeelManagerProtocol> keelManager, ErrorSender sentry,
         std::shared_ptr<KeelDataFetcher> keelDataFetcher, User user, AppPreferences appPreference,
         EventTracker eventTracker, PreservedPreferences preservedPreferences,
         ReachabilityMonitor* networkingManager, Environment environment = {});

    // Over the SDK's shared manager, the current error-reporting hub, a
    // default data fetcher and tracker, the standard stores and the back-end
    // client's reachability. Never fails.
    static Keel makeDefault();

    // The SDK's manager: status, cancel, disconnect, credential, recommended
    // location and connected time.
    KeelManagerProtocol& keelManager() const { return *services_->keelManager; }
    KeelDataFetcher& keelDataFetcher() const { return *services_->keelDataFetcher; }

    // The connect-via value of a location type (FastestServer: SmartConnect).
    static ConnectVia connectVia(ServerType type);

    // Configures the SDK: the configuration from the bundle's identifiers,
    // the state listener (replacing any earlier one), the excluded protocols
    // ("OpenVPN - TCP"), the system-extension listener and, for a signed-in
    // user with a stored VPN user name and password, the SDK credential
    // (otherwise the message "Keel Credentials Nil or Empty" is reported).
    // May run on any thread; every call configures the SDK again. The SDK
    // posts "KeelSDKInitialized" once, after the first configuration.
    void setupKeel() const;

    // Connects to `request.server`:
    // 1. posts "KeelVPNConnectionRequestedNotification" with the location;
    // 2. by its type: a country of the stored SDK list with that code (made
    //    from the row when no list is stored; nothing happens when the list
    //    lacks it), a city, or a dedicated IP by its hosts (none: 1212);
    //    FastestServer and Shortcut start nothing;
    // 3. checks the system extension (not ready: the protocol information
    //    sheet, and nothing more), the running connection (with
    //    checkRunningConnection: -1001, or -1002 for the same location), the
    //    account (998, 701, 533) and the network (-1000);
    // 4. stores the last connection and a new connection id and dials. A
    //    dial the SDK turns away as busy (5043, 5104) puts both back and
    //    completes with none; any other SDK error is reported and passed on.
    // The roads that start nothing end without calling the completion.
    void connect(ConnectRequest request) const;
    // For the switch to another server: whether a new dial of `location`
    // has a data centre to go to besides the excluded ones and `leaving`
    // (the one in use). Asked before the running tunnel is given up.
    bool offersAnotherServer(const Server& location, const QString& leaving) const;

    // Connects to the fastest location (built from the stored recommended
    // server) over IPSec with the SDK's smart-connect tags; the checks and
    // bookkeeping of connect() apply.
    void smartConnect(ConnectVia connectVia, SelectedInterfaceScreen screen,
                      ConnectionInitiatedBy initiatedBy, SelectedInterface selectedInterface,
                      bool checkRunningConnection, Completion completion = nullptr) const;

    // Stores a new connection id, turns the SDK's internet check off and
    // asks the SDK to re-dial; the outcome arrives as states.
    void reconnect() const;

    // The current state (Connected for SDK status 3, Connecting for 2, else
    // Disconnected), the ongoing connection id and the SDK's details.
    ConnectionInfo connectionInfo() const;
    std::optional<QDateTime> getConnectedTime() const;

    // Asks the SDK where the tunnel comes out and hands the answer to
    // `success` through handleConnectedLocation(), or the SDK's error to
    // `failure` through handleConnectedLocationError().
    void getConnectedLocation(std::function<void(ConnectedInfo)> success,
                              std::function<void(EngineError)> failure = nullptr) const;
    // Records the data centre of the connection in the stored last
    // connection, posts "FetchIP" and, with the kill switch setting on,
    // turns the kill switch on for the connection 1.0 s later.
    ConnectedInfo handleConnectedLocation(const KeelConnectedLocation& location) const;
    // Sends event 71.
    void handleConnectedLocationError(const KeelError& error) const;

    // The success handler of the SDK's recommended-location request: stores
    // a City row (a city with its country), a Country row (a country alone)
    // or none (nothing usable) under "AppPreference.recommendedServer" and
    // posts "KeelRecommendedServerUpdated". Nothing is connected.
    void handleRecommendedLocation(const KeelLocation& location) const;
    // Sends the failure to analytics and the error reporter; the stored
    // recommended server stays.
    void handleRecommendedLocationError(const KeelError& error) const;

    // Asks the SDK to measure the dedicated-IP hosts.
    void pingDedicatedIPServers(const QList<DedicatedIPHost>& hosts,
                                std::function<void(QMap<QString, int>)> completion = nullptr) const;

    // The received and sent counts in their largest unit below 1024: under
    // 1024 in B, under 2^20 in KB, under 2^30 in MB, under 2^40 in GB,
    // else in TB.
    static std::pair<ByteCount, ByteCount> formatByteCount(quint64 received, quint64 sent);
    static ByteCount formatByteCount(quint64 count);
    static QString unitName(ByteUnit unit);

private:
    std::shared_ptr<KeelServices> services_;
};
