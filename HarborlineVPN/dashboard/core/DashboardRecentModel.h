#pragma once

#include <AlertPresenting.h>
#include <Keel.h>
#include <PreservedPreferences.h>

#include <functional>
#include <memory>

// The one-click connections of the dashboard's cards (the recommended
// location, the most recent connection): the engine's request with the
// card's analytics values; every refusal shows its alert through the
// refusal mapper. Main thread.
class DashboardRecentModel {
public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    struct Dependencies {
        std::function<Keel()> makeKeel;                    // none: Keel::makeDefault()
        std::shared_ptr<AlertPresenting> alerts;           // none: alert dialogs
        std::function<PreservedPreferences()> preference;  // none: the standard stores
    };

    DashboardRecentModel() = default;
    explicit DashboardRecentModel(Dependencies dependencies);

    // Connects to `server` (not a dedicated IP: those take the dedicated
    // road first, which ends here through connectDedicated()).
    void connect(const ServerPtr& server) const;

    // The request a card sends for `server`.
    static KeelConnectRequest request(const ServerPtr& server);

    PreservedPreferences preference() const;
    Keel keel() const;
    const Dependencies& dependencies() const { return m_dependencies; }

private:
    Dependencies m_dependencies;
};
