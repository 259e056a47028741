#pragma once

#include <KeelCity.h>
#include <KeelConfiguration.h>
#include <KeelConnectedLocation.h>
#include <KeelConnectionDetails.h>
#include <KeelCountry.h>
#include <KeelCredential.h>
#include <KeelError.h>
#include <KeelLocation.h>
#include <KeelManagerDelegate.h>
#include <KeelProperties.h>
#include <KeelSystemExtensionDelegate.h>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What the application calls on the VPN SDK's manager. The engine holds the
// SDK's one shared manager through this interface (Keel::keelManager()), and
// the screens reach the status, cancel, disconnect, credential, recommended
// location and connected time through it; tests put a fake or a simulated
// SDK behind it.
//
// Answers, completions and delegate calls arrive on the thread the SDK
// delivers on (the main thread unless the SDK was set up otherwise).
class KeelManagerProtocol {
public:
    using ErrorCallback = std::function<void(KeelError)>;
    using ConnectCompletion = std::function<void(std::optional<KeelError>)>;

    virtual ~KeelManagerProtocol() = default;

    // Set-up. One delegate of each kind at a time: setting one replaces the
    // previous one.
    virtual void configure(const KeelConfiguration& configuration) = 0;
    virtual void setDelegate(std::shared_ptr<KeelManagerDelegate> delegate) = 0;
    virtual void setSystemExtensionDelegate(std::shared_ptr<KeelSystemExtensionDelegate> delegate) = 0;
    virtual void setExcludedProtocols(const QStringList& names) = 0;
    virtual void setKeelCredential(const KeelCredential& credential) = 0;
    virtual void setInternetConnectivityCheck(bool enabled) = 0;

    // The tunnel. connect() completes once with whether the dial was
    // accepted; the outcome arrives as delegate calls.
    virtual void connect(const KeelProperties& properties, ConnectCompletion completion) = 0;
    virtual void disconnectVPN() = 0;
    virtual void cancelVPN() = 0;
    virtual void reconnect() = 0;
    // 0 invalid, 1 disconnected, 2 connecting, 3 connected, 4 reasserting,
    // 5 disconnecting.
    virtual int getCurrentVPNStatus() const = 0;
    virtual std::optional<QDateTime> connectedTime() const = 0;
    virtual KeelConnectionDetails connectionDetails() const = 0;

    // Server data.
    virtual void getCountries(std::function<void(QList<KeelCountry>)> success, ErrorCallback error) = 0;
    virtual void getRecommendedLocation(std::function<void(KeelLocation)> success, ErrorCallback error) = 0;
    virtual void getConnectedLocation(std::function<void(KeelConnectedLocation)> success,
                                      ErrorCallback error) = 0;
    virtual QStringList smartConnectTags() const = 0;
    // Latencies of dedicated-IP hosts, by host name.
    virtual void pingDedicatedIPServers(const QStringList& hostNames,
                                        std::function<void(QMap<QString, int>)> completion) = 0;
    // The lists ordered by measured latency, lowest first, latencies filled.
    virtual void getOptimizedCountries(QList<KeelCountry> countries,
                                       std::function<void(QList<KeelCountry>)> callback) = 0;
    virtual void getOptimizedCities(QList<KeelCity> cities,
                                    std::function<void(QList<KeelCity>)> callback) = 0;

    // Asks the system to activate the named packet-tunnel extension, or
    // every configured one when no name is given; the outcome goes to the
    // system-extension delegate.
    virtual void activateSystemExtension(const std::optional<QString>& systemExtensionName) = 0;
};
