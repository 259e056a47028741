#pragma once

#include "ApiResult.h"
#include "User.h"

#include <functional>

class Networking;

// Ends the dedicated-IP session the account holds on another device, so
// that this device can connect to the dedicated IP. The dashboard and the
// location lists hold one and go on with their connect flow afterwards.
class KillDedicatedSessionModel {
public:
    using Completion = std::function<void(const ApiResult<bool>&)>;

    explicit KillDedicatedSessionModel(User user = User());
    KillDedicatedSessionModel(User user, Networking& networkingManager);

    // Asks the back end ("/kill/session/dedicated/ip") with the stored VPN
    // user name (empty when none). Completes on the main thread with true,
    // or with the request's error; a reply whose own header reports another
    // code than 200 is a failure with that code and message.
    void killSession(Completion completion) const;

private:
    User m_user;
    Networking* m_networking;
};
