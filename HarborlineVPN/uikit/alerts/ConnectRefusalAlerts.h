#pragma once

#include "AlertDescription.h"
#include "AlertEnvironment.h"
#include "AlertPresenting.h"
#include "AppScreen.h"
#include "EngineError.h"
#include "KeelConnectRequest.h"

#include <functional>
#include <memory>
#include <optional>

// The one mapping from a refused or failed connect to its alert, which every
// road that connects uses (dashboard, lists, cards, tray, quick connect):
//
//   -1001 a tunnel is up or being dialled: the connection-over-connection
//         question, which connects the request anew once the tunnel is down;
//   -1002 that location is already connected: the same-location notice;
//   -1000 no internet, 1212 (a dedicated IP without hosts) and every SDK
//         code: the error alert with the error's own text;
//   998   no subscription: the generic error alert;
//   999   the password was changed: the password-changed alert;
//   701, 533: the account-expired and account-disabled alerts;
//   1111  the protocol does not reach dedicated IPs: the dedicated-IP
//         protocol alert.
//
// No refusal is silent: attach() shows the alert whether or not the caller
// gave the request a completion of its own. A caller that handles a code
// itself says so through its OwnHandling and keeps its road.
class ConnectRefusalAlerts {
public:
    // The SDK's answer when the account's password was changed elsewhere.
    static constexpr int PasswordChangedCode = 999;

    enum class Kind {
        ConnectionOverConnection,
        SameLocation,
        NoSubscription,
        PasswordChanged,
        AccountExpired,
        AccountDisabled,
        DedicatedProtocol,
        Error,
    };

    // True when the caller has dealt with the refusal itself (no alert).
    using OwnHandling = std::function<bool(const EngineError&)>;
    using Completion = std::function<void(std::optional<EngineError>)>;

    explicit ConnectRefusalAlerts(AlertEnvironment environment = AlertEnvironment::shared(),
                                  std::shared_ptr<AlertPresenting> presenter = nullptr);

    // Which alert a code calls for.
    static Kind kindFor(int code);

    // The alert for a refusal of `request`, made from `screen`. For -1001 the
    // question connects the request anew (with this mapping attached).
    AlertDescription alertFor(const EngineError& error, const KeelConnectRequest& request,
                              AppScreen screen) const;

    // Shows the alert for `error`; nothing for none. Main thread.
    void show(const std::optional<EngineError>& error, const KeelConnectRequest& request,
              AppScreen screen) const;

    // Gives `request` a completion that first runs the completion it had
    // (when any), then, unless `own` handled the error, shows its alert on the
    // main thread. A completion without error shows nothing.
    void attach(KeelConnectRequest& request, AppScreen screen, OwnHandling own = nullptr) const;

private:
    AlertEnvironment m_environment;
    std::shared_ptr<AlertPresenting> m_presenter;
};
