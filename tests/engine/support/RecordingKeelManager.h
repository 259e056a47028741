#pragma once

#include <KeelManagerProtocol.h>

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

// Passes every call on to the SDK behind it and keeps the dial properties
// and extension activations it saw, for assertions on what the engine asked.
class RecordingKeelManager final : public KeelManagerProtocol {
public:
    explicit RecordingKeelManager(std::shared_ptr<KeelManagerProtocol> inner) : inner_(std::move(inner)) {}

    QList<KeelProperties> dials;
    QList<std::optional<QString>> activations;

    void configure(const KeelConfiguration& c) override { inner_->configure(c); }
    void setDelegate(std::shared_ptr<KeelManagerDelegate> d) override { inner_->setDelegate(std::move(d)); }
    void setSystemExtensionDelegate(std::shared_ptr<KeelSystemExtensionDelegate> d) override {
        inner_->setSystemExtensionDelegate(std::move(d));
    }
    void setExcludedProtocols(const QStringList& names) override { inner_->setExcludedProtocols(names); }
    void setKeelCredential(const KeelCredential& c) override { inner_->setKeelCredential(c); }
    void setInternetConnectivityCheck(bool enabled) override {
        inner_->setInternetConnectivityCheck(enabled);
    }

    void connect(const KeelProperties& properties, ConnectCompletion completion) override {
        dials.append(properties);
        inner_->connect(properties, std::move(completion));
    }
    void disconnectVPN() override { inner_->disconnectVPN(); }
    void cancelVPN() override { inner_->cancelVPN(); }
    void reconnect() override { inner_->reconnect(); }
    int getCurrentVPNStatus() const override { return inner_->getCurrentVPNStatus(); }
    std::optional<QDateTime> connectedTime() const override { return inner_->connectedTime(); }
    KeelConnectionDetails connectionDetails() const override { return inner_->connectionDetails(); }

    void getCountries(std::function<void(QList<KeelCountry>)> s, ErrorCallback e) override {
        inner_->getCountries(std::move(s), std::move(e));
    }
    void getRecommendedLocation(std::function<void(KeelLocation)> s, ErrorCallback e) override {
        inner_->getRecommendedLocation(std::move(s), std::move(e));
    }
    void getConnectedLocation(std::function<void(KeelConnectedLocation)> s, ErrorCallback e) override {
        inner_->getConnectedLocation(std::move(s), std::move(e));
    }
    QStringList smartConnectTags() const override { return inner_->smartConnectTags(); }
    void pingDedicatedIPServers(const QStringList& hosts,
                                std::function<void(QMap<QString, int>)> c) override {
        inner_->pingDedicatedIPServers(hosts, std::move(c));
    }
    void getOptimizedCountries(QList<KeelCountry> countries,
                               std::function<void(QList<KeelCountry>)> c) override {
        inner_->getOptimizedCountries(std::move(countries), std::move(c));
    }
    void getOptimizedCities(QList<KeelCity> cities, std::function<void(QList<KeelCity>)> c) override {
        inner_->getOptimizedCities(std::move(cities), std::move(c));
    }
    void activateSystemExtension(const std::optional<QString>& name) override {
        activations.append(name);
        inner_->activateSystemExtension(name);
    }

private:
    std::shared_ptr<KeelManagerProtocol> inner_;
};
