#pragma once

#include "KeelConnectionInfo.h"
#include "KeelEnvironment.h"
#include "KeelManagerProtocol.h"

#include <AppPreferences.h>
#include <EventTracker.h>
#include <KeelManagerDelegate.h>
#include <PreservedPreferences.h>
#include <ReachabilityMonitor.h>

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// The SDK's delegate: turns each SDK event into one "KeelVPNStateNotification"
// (object a KeelConnectionInfo carrying the ongoing connection id, user info
// the failure's analytics properties) and does the bookkeeping that goes
// with it: the recents after a connection, the manual-disconnection count,
// the kill switch's release after a disconnection the user asked for, the
// re-dial of a dropped connection, and the connection analytics. Traffic
// ticks become "KeelManagerTransmittedPackets".
//
// Notifications are posted on the thread the SDK calls back on. The
// listener holds the manager weakly: the manager owns its delegate.
class StateListener final : public KeelManagerDelegate {
public:
    // The most recent locations kept in the recents list.
    static constexpr int RecentsLimit = 10;

    StateListener(std::weak_ptr<KeelManagerProtocol> keelManager, AppPreferences appPreference,
                  PreservedPreferences preservedPreferences, EventTracker eventTracker,
                  ReachabilityMonitor* reachability, KeelEnvironment environment);

    void keelStateChanged(KeelSDKState state, KeelStateReason reason, std::optional<int> errorCode) override;
    void keelTrafficUpdated(quint64 bytesIn, quint64 bytesOut) override;

private:
    void connected(const KeelConnectionDetails& details);
    void disconnected(KeelConnectionInfo& info, KeelStateReason reason, std::optional<int> errorCode);
    void failed(KeelConnectionInfo& info, std::optional<int> errorCode, QVariantMap& userInfo);
    void addToRecents();
    void redialAfterDrop();
    bool isReachable() const;
    QVariantMap connectProperties(const KeelConnectionDetails& details) const;
    void post(const KeelConnectionInfo& info, const QVariantMap& userInfo);

    std::weak_ptr<KeelManagerProtocol> keelManager_;
    AppPreferences appPreference_;
    PreservedPreferences preservedPreferences_;
    EventTracker eventTracker_;
    ReachabilityMonitor* reachability_;
    KeelEnvironment environment_;
    // The dial name of the tunnel that was last up; the SDK forgets it when
    // the tunnel goes down. Touched only on the SDK's delivery thread.
    std::optional<QString> lastDialedProtocol_;
};
