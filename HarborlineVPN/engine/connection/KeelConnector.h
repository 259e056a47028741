#pragma once

#include "KeelConnectRequest.h"
#include "KeelServices.h"

#include <KeelProperties.h>
#include <LastConnection.h>

#include <QString>

#include <memory>
#include <optional>

// The connect pipeline behind Keel::connect() and Keel::smartConnect():
// the request notification, the dial properties for the location, the
// checks before a dial, the dial itself with its bookkeeping, and the
// roll-back of that bookkeeping when the SDK turns the dial away because the
// tunnel is busy.
class KeelConnector {
public:
    using Completion = std::function<void(std::optional<EngineError>)>;

    explicit KeelConnector(std::shared_ptr<KeelServices> services);

    void connect(const KeelConnectRequest& request) const;
    // `request.server` is not read: the location is built from the stored
    // recommended server.
    void smartConnect(const KeelConnectRequest& request) const;

    // The protocol text a country or city is dialled with: "Automatic", or
    // the selected protocol's dial name.
    QString dialProtocol() const;
    // The protocol a dedicated IP is dialled with: the selected protocol's
    // dial name, IKEv2 ("IKEV") in place of IPSec and WireGuard.
    QString dedicatedIpProtocol() const;

    // Whether a dial of `location` has a data centre to go to besides the
    // stored exclusions and `leaving` (see SwitchServerTargets), with the
    // protocol and fall-back the dial would take.
    bool offersAnotherDataCentre(const KeelDataFetcherTypes::Server& location, const QString& leaving) const;

private:
    enum class Verdict { Dial, Refused, Dropped };

    std::optional<KeelProperties> propertiesFor(const KeelConnectRequest& request) const;
    // The system extension, the running connection, the account and the
    // network, in that order. A refusal goes to the completion; a dropped
    // request ends without one.
    Verdict check(const KeelDataFetcherTypes::Server& server, bool checkRunningConnection,
                  const Completion& completion) const;
    bool isLastConnection(const KeelDataFetcherTypes::Server& server) const;
    void activateExtension() const;
    void dial(KeelProperties properties, const LastConnection& record, Completion completion) const;

    std::shared_ptr<KeelServices> services_;
};
