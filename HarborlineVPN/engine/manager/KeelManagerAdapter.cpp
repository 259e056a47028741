#include "KeelManagerAdapter.h"

KeelManagerAdapter::KeelManagerAdapter(std::shared_ptr<KeelManager> manager) : manager_(std::move(manager)) {}

std::shared_ptr<KeelManagerProtocol> KeelManagerAdapter::shared() {
    return std::make_shared<KeelManagerAdapter>(KeelManager::sharedInstance());
}

void KeelManagerAdapter::configure(const KeelConfiguration& configuration) {
    manager_->configure(configuration);
}

void KeelManagerAdapter::setDelegate(std::shared_ptr<KeelManagerDelegate> delegate) {
    manager_->setDelegate(std::move(delegate));
}

void KeelManagerAdapter::setSystemExtensionDelegate(std::shared_ptr<KeelSystemExtensionDelegate> delegate) {
    manager_->setSystemExtensionDelegate(std::move(delegate));
}

void KeelManagerAdapter::setExcludedProtocols(const QStringList& names) {
    manager_->setExcludedProtocols(names);
}

void KeelManagerAdapter::setKeelCredential(const KeelCredential& credential) {
    manager_->setKeelCredential(credential);
}

void KeelManagerAdapter::setInternetConnectivityCheck(bool enabled) {
    manager_->setInternetConnectivityCheck(enabled);
}

void KeelManagerAdapter::connect(const KeelProperties& properties, ConnectCompletion completion) {
    manager_->connect(properties, std::move(completion));
}

void KeelManagerAdapter::disconnectVPN() {
    manager_->disconnectVPN();
}

void KeelManagerAdapter::cancelVPN() {
    manager_->cancelVPN();
}

void KeelManagerAdapter::reconnect() {
    manager_->reconnect();
}

int KeelManagerAdapter::getCurrentVPNStatus() const {
    return manager_->getCurrentVPNStatus();
}

std::optional<QDateTime> KeelManagerAdapter::connectedTime() const {
    return manager_->connectedTime();
}

KeelConnectionDetails KeelManagerAdapter::connectionDetails() const {
    return manager_->connectionDetails();
}

void KeelManagerAdapter::getCountries(std::function<void(QList<KeelCountry>)> success, ErrorCallback error) {
    manager_->getCountries(std::move(success), std::move(error));
}

void KeelManagerAdapter::getRecommendedLocation(std::function<void(KeelLocation)> success,
                                                ErrorCallback error) {
    manager_->getRecommendedLocation(std::move(success), std::move(error));
}

void KeelManagerAdapter::getConnectedLocation(std::function<void(KeelConnectedLocation)> success,
                                              ErrorCallback error) {
    manager_->getConnectedLocation(std::move(success), std::move(error));
}

QStringList KeelManagerAdapter::smartConnectTags() const {
    return manager_->smartConnectTags();
}

void KeelManagerAdapter::pingDedicatedIPServers(const QStringList& hostNames,
                                                std::function<void(QMap<QString, int>)> completion) {
    manager_->pingDedicatedIPServers(hostNames, std::move(completion));
}

void KeelManagerAdapter::getOptimizedCountries(QList<KeelCountry> countries,
                                               std::function<void(QList<KeelCountry>)> callback) {
    manager_->optimizer()->getOptimizedCountries(std::move(countries), std::move(callback));
}

void KeelManagerAdapter::getOptimizedCities(QList<KeelCity> cities,
                                            std::function<void(QList<KeelCity>)> callback) {
    manager_->optimizer()->getOptimizedCities(std::move(cities), std::move(callback));
}

void KeelManagerAdapter::activateSystemExtension(const std::optional<QString>& systemExtensionName) {
    manager_->extensionManager().activate(systemExtensionName);
}
