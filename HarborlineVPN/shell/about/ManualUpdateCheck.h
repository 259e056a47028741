#pragma once

#include <AlertPresenting.h>

#include <QWidget>

#include <functional>
#include <memory>

class Networking;

// The update check the user asks for (from the about page and the status
// menu). While a tunnel is connecting or connected it only warns and sends
// nothing. Otherwise it shows the checking sheet and asks the back end; the
// answer reaches the routing screen through "VersionCheckApiResponded",
// which closes the sheet and shows the result. A failed request closes the
// sheet and says the check could not be made (never "up to date").
class ManualUpdateCheck {
public:
    struct Environment {
        // The SDK's VPN status (2 connecting, 3 connected).
        std::function<int()> vpnStatus;
        // Sends the not-silent version request; the completion gets whether
        // an answer arrived.
        std::function<void(std::function<void(bool answered)>)> checkVersion;
        std::shared_ptr<AlertPresenting> alerts;
        // The sheet's progress view; none shows the message as text.
        std::function<QWidget*()> makeProgressView;

        // The SDK, the shared back-end client (unless given) and the kit's
        // update view.
        static Environment makeDefault(std::shared_ptr<AlertPresenting> alerts, Networking* networking = nullptr);
    };

    explicit ManualUpdateCheck(Environment environment);

    void run() const;

private:
    Environment m_env;
};
