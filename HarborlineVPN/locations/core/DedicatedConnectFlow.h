#pragma once

#include "CountriesModel.h"

#include <AlertPresenting.h>
#include <ApiResult.h>

#include <functional>
#include <memory>

// Connecting to the user's dedicated IP, from the Dedicated tab and the
// lists: the protocol must reach dedicated IPs (with the automatic protocol
// off, IPSec and WireGuard ask first), the IP must be free (the back end's
// status; in use elsewhere: the user may end the other session), then the
// row is connected through the model. A failed status request or a failed
// end of the other session shows its error and connects nothing. Main thread.
class DedicatedConnectFlow {
public:
    using ServerPtr = CountriesModel::ServerPtr;
    using KillSession = std::function<void(std::function<void(const ApiResult<bool>&)>)>;

    struct Dependencies {
        CountriesModel* model = nullptr;                   // required
        std::shared_ptr<AlertPresenting> alerts;           // none: alert dialogs
        KillSession killSession;                           // none: KillDedicatedSessionModel over User()
        std::function<User()> user;                        // none: User()
    };

    explicit DedicatedConnectFlow(Dependencies dependencies);

    void connect(const ServerPtr& server) const;

private:
    void checkAndConnect(const ServerPtr& server) const;
    void requestStatus(const ServerPtr& server) const;
    void present(AlertDescription alert) const;
    void showError(const char* title, const char* message) const;

    Dependencies m_dependencies;
};
