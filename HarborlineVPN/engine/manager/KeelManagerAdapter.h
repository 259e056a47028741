#pragma once

#include "KeelManagerProtocol.h"

#include <KeelManager.h>

#include <memory>

// KeelManagerProtocol over an SDK manager (the process's shared one by
// default). Every call goes straight to the manager; the latency ordering
// uses the manager's optimizer and system extensions its extension manager.
class KeelManagerAdapter final : public KeelManagerProtocol {
public:
    explicit KeelManagerAdapter(std::shared_ptr<KeelManager> manager = KeelManager::sharedInstance());

    // An adapter over KeelManager::sharedInstance().
    static std::shared_ptr<KeelManagerProtocol> shared();

    KeelManager& manager() const { return *manager_; }

    void configure(const KeelConfiguration& configuration) override;
    void setDelegate(std::shared_ptr<KeelManagerDelegate> delegate) override;
    void setSystemExtensionDelegate(std::shared_ptr<KeelSystemExtensionDelegate> delegate) override;
    void setExcludedProtocols(const QStringList& names) override;
    void setKeelCredential(const KeelCredential& credential) override;
    void setInternetConnectivityCheck(bool enabled) override;

    void connect(const KeelProperties& properties, ConnectCompletion completion) override;
    void disconnectVPN() override;
    void cancelVPN() override;
    void reconnect() override;
    int getCurrentVPNStatus() const override;
    std::optional<QDateTime> connectedTime() const override;
    KeelConnectionDetails connectionDetails() const override;

    void getCountries(std::function<void(QList<KeelCountry>)> success, ErrorCallback error) override;
    void getRecommendedLocation(std::function<void(KeelLocation)> success, ErrorCallback error) override;
    void getConnectedLocation(std::function<void(KeelConnectedLocation)> success,
                              ErrorCallback error) override;
    QStringList smartConnectTags() const override;
    void pingDedicatedIPServers(const QStringList& hostNames,
                                std::function<void(QMap<QString, int>)> completion) override;
    void getOptimizedCountries(QList<KeelCountry> countries,
                               std::function<void(QList<KeelCountry>)> callback) override;
    void getOptimizedCities(QList<KeelCity> cities, std::function<void(QList<KeelCity>)> callback) override;

    void activateSystemExtension(const std::optional<QString>& systemExtensionName) override;

private:
    std::shared_ptr<KeelManager> manager_;
};
