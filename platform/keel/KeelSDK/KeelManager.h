#pragma once

#include "ExtensionManager.h"
#include "KeelCallLog.h"
#include "KeelConnectionDetails.h"
#include "KeelCredential.h"
#include "KeelDialRequest.h"
#include "KeelInventory.h"
#include "KeelManagerDelegate.h"
#include "KeelMultipleDNS.h"
#include "KeelNetworkExtensionService.h"
#include "KeelProperties.h"
#include "KeelSimulationControl.h"
#include "KeelSimulationOptions.h"
#include "KeelSystemExtensionDelegate.h"

#include <Clock.h>
#include <KeelConfiguration.h>
#include <KeelConnectedLocation.h>
#include <KeelCountry.h>
#include <KeelDelivery.h>
#include <KeelError.h>
#include <KeelLocation.h>
#include <KeelOptimizer.h>
#include <NotificationCenter.h>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class KeelConnectionMachine;

// The SDK's manager: set-up, credentials, server lists and the tunnel.
//
// This stand-in runs simulated tunnels over a server inventory (see
// KeelInventory) on a clock; answers, completions and delegate calls arrive
// through the deliverer (the main thread's event loop by default). All
// methods are thread-safe; tunnels run by an extension program are started
// from the main thread.
class KeelManager {
public:
    using ErrorCallback = std::function<void(KeelError)>;
    using ConnectCompletion = std::function<void(std::optional<KeelError>)>;

    struct Dependencies {
        std::shared_ptr<const KeelInventory> inventory; // none: KeelInventory::loadDefault()
        KeelSimulationOptions options = KeelSimulationOptions::fromEnvironment();
        Clock* clock = nullptr;                           // none: the default clock
        KeelDeliver deliver;                              // none: the main queue
        NotificationCenter* notificationCenter = nullptr; // none: the default centre
        std::shared_ptr<ExtensionManager> extensions;     // none: ExtensionManager::shared()
        // Makes the providers of in-process tunnels; none: the base provider.
        KeelNetworkExtensionService::ProviderFactory localProvider;
    };

    KeelManager();
    explicit KeelManager(Dependencies dependencies);
    ~KeelManager();
    KeelManager(const KeelManager&) = delete;
    KeelManager& operator=(const KeelManager&) = delete;

    // The process's manager, made on first use. Installing one (tests) also
    // installs its latency optimizer as KeelOptimizer::shared().
    static std::shared_ptr<KeelManager> sharedInstance();
    static void setSharedInstance(std::shared_ptr<KeelManager> manager);

    // Set-up. The first configuration of a manager posts "KeelSDKInitialized"
    // on the notification centre once, on a later turn of the main event loop.
    void configure(const KeelConfiguration& configuration);
    KeelConfiguration configuration() const;
    // One delegate at a time: each call replaces the previous one.
    void setDelegate(std::shared_ptr<KeelManagerDelegate> delegate);
    void setSystemExtensionDelegate(std::shared_ptr<KeelSystemExtensionDelegate> delegate);
    // Protocols (display or dial names) the SDK must not use; unknown names
    // are ignored.
    void setExcludedProtocols(const QStringList& names);
    QStringList excludedProtocols() const;
    void setKeelCredential(const KeelCredential& credential);
    bool hasCredential() const;
    // Whether a new tunnel checks that the internet answers (on by default).
    void setInternetConnectivityCheck(bool enabled);

    // Dials. Refused at once (the completion gets the error) when the
    // credential is missing or not accepted (InvalidCredentials), a dial is
    // under way (DialInProgress), the tunnel is going down
    // (DisconnectInProgress) or the named protocol cannot be used
    // (ProtocolUnavailable). Otherwise the completion gets no error and the
    // outcome arrives as delegate calls. A tunnel that is up is replaced.
    void connect(const KeelProperties& properties, ConnectCompletion completion);
    void disconnectVPN();
    void cancelVPN();
    // Takes the tunnel down if it is up and dials the last accepted
    // properties again (kept in the app-group folder when details are
    // persisted, so this works after a restart). Without an earlier dial it
    // does nothing.
    void reconnect();

    int getCurrentVPNStatus() const; // KeelVPNStatus
    std::optional<QDateTime> connectedTime() const;
    KeelConnectionDetails connectionDetails() const;

    // Server data; answers after the answer delay.
    void getCountries(std::function<void(QList<KeelCountry>)> success, ErrorCallback error);
    void getRecommendedLocation(std::function<void(KeelLocation)> success, ErrorCallback error);
    void getConnectedLocation(std::function<void(KeelConnectedLocation)> success, ErrorCallback error);
    QStringList smartConnectTags() const;
    // Latencies of dedicated-IP hosts, by host name.
    void pingDedicatedIPServers(const QStringList& hostNames,
                                std::function<void(QMap<QString, int>)> completion);
    std::shared_ptr<KeelOptimizer> optimizer() const { return optimizer_; }

    // The running tunnel's provider: messages, sleep and wake.
    void sendProviderMessage(const QByteArray& message,
                             std::function<void(std::optional<QByteArray>)> completion);
    void systemWillSleep(std::function<void()> completion);
    void systemDidWake();

    ExtensionManager& extensionManager() const { return *extensions_; }
    KeelSimulationControl& simulation() { return *control_; }
    const KeelCallLog& callLog() const { return callLog_; }
    const KeelInventory& inventory() const { return *inventory_; }

private:
    bool credentialAccepted() const;
    KeelDialRequest makeRequest(const KeelProperties& properties);
    void persist(const KeelProperties& properties);
    std::optional<KeelProperties> lastProperties();
    QString lastPropertiesPath() const;
    // Runs `answer` after the answer delay and delivers its result (or error).
    template <typename T>
    void answerLater(std::function<void(T)> success, ErrorCallback error,
                     std::function<std::optional<T>(KeelError*)> answer);

    std::shared_ptr<const KeelInventory> inventory_;
    KeelSimulationOptions options_;
    Clock& clock_;
    KeelDeliver deliver_;
    NotificationCenter& notificationCenter_;
    std::shared_ptr<ExtensionManager> extensions_;
    std::shared_ptr<KeelOptimizer> optimizer_;
    std::unique_ptr<KeelSimulationControl> control_;
    std::unique_ptr<KeelConnectionMachine> machine_;
    KeelCallLog callLog_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0); // timers hold it weakly

    mutable std::mutex mutex_;
    std::optional<KeelConfiguration> configuration_;
    QString appGroupFolder_;
    QList<KeelProtocol::Kind> excluded_;
    QStringList excludedNames_;
    KeelCredential credential_;
    bool internetCheck_ = true;
    bool initializedPosted_ = false;
    std::optional<KeelProperties> lastProperties_;
};
