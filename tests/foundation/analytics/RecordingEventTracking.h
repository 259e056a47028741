#pragma once

#include "EventTracking.h"

#include <QList>

// An EventTracking that records what it is asked to do.
class RecordingEventTracking final : public EventTracking {
public:
    struct Tracked {
        QString event;
        std::optional<QVariantMap> properties;
        bool useIpForGeolocation = true;  // the flag when the event was sent
    };

    void setUseIPAddressForGeoLocation(bool use) override { useIp = use; }
    void time(const QString& event) override { timed.append(event); }
    void track(const QString& event, const std::optional<QVariantMap>& properties) override {
        tracked.append({event, properties, useIp});
    }
    void identify(const QString& distinctId, bool usePeople, std::function<void()> completion) override {
        identified.append(distinctId);
        identifiedWithPeople = usePeople;
        hadCompletion = static_cast<bool>(completion);
    }
    void registerSuperProperties(const QVariantMap& properties) override {
        for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
            superProperties.insert(it.key(), it.value());
        }
        ++registrations;
    }
    void clearSuperProperties() override { superProperties.clear(); }
    void reset(std::function<void()> completion) override {
        ++resets;
        if (completion) {
            completion();
        }
    }

    const Tracked& last() const { return tracked.last(); }

    bool useIp = true;
    QList<Tracked> tracked;
    QStringList timed;
    QStringList identified;
    bool identifiedWithPeople = false;
    bool hadCompletion = false;
    QVariantMap superProperties;
    int registrations = 0;
    int resets = 0;
};
