#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// What the application uses of the analytics library's instance. The main
// instance comes wrapped in AnalyticsClientTracking; tests pass fakes.
class EventTracking {
public:
    virtual ~EventTracking() = default;

    // Whether the collection side may place the user by the sender's address.
    virtual void setUseIPAddressForGeoLocation(bool use) = 0;
    // Starts timing the named event; its next tracking carries the duration.
    virtual void time(const QString& event) = 0;
    // Sends one event; none means no properties.
    virtual void track(const QString& event, const std::optional<QVariantMap>& properties) = 0;
    // Attaches the following events to a user id.
    virtual void identify(const QString& distinctId, bool usePeople, std::function<void()> completion) = 0;
    // Properties the library adds to every later event.
    virtual void registerSuperProperties(const QVariantMap& properties) = 0;
    virtual void clearSuperProperties() = 0;
    // Forgets the identified user and the library's stored state.
    virtual void reset(std::function<void()> completion) = 0;
};
