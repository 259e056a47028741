#pragma once

#include <AlertDescription.h>
#include <AlertPresenting.h>
#include <AppScreen.h>
#include <Clock.h>
#include <Keel.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ContentUpdateDelegate;
class CountriesModelDelegate;

// How the location lists start a connection from a row: the system-extension
// check, the engine's connect with the analytics values of a list, and the
// answer. Every refusal shows its alert through the one refusal mapper,
// except a connection over a running tunnel (-1001) while the tunnel is up:
// then the tunnel is taken down, and once it is down (the after-the-tunnel-
// is-down step) the same request is sent once more. Main thread.
class LocationConnector {
public:
    struct Dependencies {
        std::function<Keel()> makeKeel;               // none: Keel::makeDefault()
        std::shared_ptr<AlertPresenting> alerts;       // none: alert dialogs
        NotificationCenter* center = nullptr;          // none: the default centre
        Clock* clock = nullptr;                        // none: the default clock
        std::function<PreservedPreferences()> preference; // none: the standard stores
        std::function<void(std::function<void(bool)>)> firewallRelease; // none: the process's firewall
    };

    LocationConnector();
    explicit LocationConnector(Dependencies dependencies);

    // Connects to `server`; `fromSearch` names the selected interface
    // (Search, else List). When the selected protocol's system extension is
    // not ready, `extensionDelegate` hears it and nothing is dialled.
    // `screen` is the screen analytics names (Locations or Cities).
    void connect(const std::shared_ptr<KeelDataFetcherTypes::Server>& server, bool fromSearch,
                 CountriesModelDelegate* extensionDelegate, AppScreen screen = AppScreen::Locations,
                 std::function<void(std::optional<EngineError>)> completion = nullptr) const;

    // The request a list sends for `server`.
    static KeelConnectRequest request(const std::shared_ptr<KeelDataFetcherTypes::Server>& server, bool fromSearch);

    Keel keel() const;

    // The notice shown when the selected protocol's system extension is not
    // ready: names the protocol, one "ok" button.
    static AlertDescription systemExtensionAlert(const PreservedPreferences& preference);

private:
    void send(KeelConnectRequest request, AppScreen screen, bool mayRedial) const;

    Dependencies m_dependencies;
};
