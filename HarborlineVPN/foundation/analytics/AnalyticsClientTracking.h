#pragma once

#include "AnalyticsClient.h"
#include "EventTracking.h"

#include <memory>

// EventTracking over an analytics client (the main instance by default).
class AnalyticsClientTracking final : public EventTracking {
public:
    explicit AnalyticsClientTracking(std::shared_ptr<AnalyticsClient> client = AnalyticsClient::mainInstance());

    const std::shared_ptr<AnalyticsClient>& client() const { return client_; }

    void setUseIPAddressForGeoLocation(bool use) override;
    void time(const QString& event) override;
    void track(const QString& event, const std::optional<QVariantMap>& properties) override;
    // The client keeps no people profiles, so `usePeople` changes nothing:
    // the following events are attached to `distinctId` either way.
    void identify(const QString& distinctId, bool usePeople, std::function<void()> completion) override;
    void registerSuperProperties(const QVariantMap& properties) override;
    void clearSuperProperties() override;
    void reset(std::function<void()> completion) override;

private:
    std::shared_ptr<AnalyticsClient> client_;
};
