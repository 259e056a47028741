#pragma once

#include "ReachabilityMonitor.h"

#include <QMetaObject>
#include <QNetworkInformation>

#include <memory>

// Reachability from the system's network information (NetworkManager on
// Linux): online counts as reachable; disconnected, local-only and
// site-only networks as not reachable.
class NetworkInformationReachability : public ReachabilityMonitor {
public:
    // None when the system offers no reachability information. Call on the
    // main thread.
    static std::shared_ptr<NetworkInformationReachability> create();

    ~NetworkInformationReachability() override;

    ReachabilityStatus status() const override;
    void startListening(Listener listener) override;
    void stopListening() override;

    static ReachabilityStatus statusOf(QNetworkInformation::Reachability reachability);

private:
    explicit NetworkInformationReachability(QNetworkInformation* information);

    QNetworkInformation* m_information;
    QMetaObject::Connection m_connection;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
