#include "AnalyticsClientTracking.h"

AnalyticsClientTracking::AnalyticsClientTracking(std::shared_ptr<AnalyticsClient> client)
    : client_(std::move(client)) {}

void AnalyticsClientTracking::setUseIPAddressForGeoLocation(bool use) {
    client_->setUseIPAddressForGeoLocation(use);
}

void AnalyticsClientTracking::time(const QString& event) {
    client_->time(event);
}

void AnalyticsClientTracking::track(const QString& event, const std::optional<QVariantMap>& properties) {
    client_->track(event, properties.value_or(QVariantMap()));
}

void AnalyticsClientTracking::identify(const QString& distinctId, bool /*usePeople*/,
                                       std::function<void()> completion) {
    client_->identify(distinctId, std::move(completion));
}

void AnalyticsClientTracking::registerSuperProperties(const QVariantMap& properties) {
    client_->registerSuperProperties(properties);
}

void AnalyticsClientTracking::clearSuperProperties() {
    client_->clearSuperProperties();
}

void AnalyticsClientTracking::reset(std::function<void()> completion) {
    client_->reset(std::move(completion));
}
