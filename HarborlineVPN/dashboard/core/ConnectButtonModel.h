#pragma once

#include <AlertPresenting.h>
#include <AppPreferences.h>
#include <Keel.h>

#include <functional>
#include <memory>

// The dashboard's connect button: one click connects to the stored
// recommended location, the next disconnects; a click while a dial runs
// does nothing. Every refusal of the connect shows its alert through the
// refusal mapper. Main thread.
class ConnectButtonModel {
public:
    struct Dependencies {
        std::function<Keel()> makeKeel;                 // none: Keel::makeDefault()
        std::shared_ptr<AlertPresenting> alerts;        // none: alert dialogs
        std::function<bool()> checkUserCanConnect;      // none: the account check
        std::function<AppPreferences()> appPreferences; // none: the standard stores
    };

    ConnectButtonModel() = default;
    explicit ConnectButtonModel(Dependencies dependencies);

    // The click road.
    void click() const;
    // Connects to the stored recommended location; with none stored it asks
    // the SDK for one (stored for the next click) and dials nothing.
    void connect() const;

    // The request the button sends for `server`.
    static KeelConnectRequest request(const std::shared_ptr<KeelDataFetcherTypes::Server>& server);

private:
    Keel keel() const;

    Dependencies m_dependencies;
};
