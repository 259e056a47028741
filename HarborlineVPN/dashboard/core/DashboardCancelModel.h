#pragma once

#include <AlertEngine.h>
#include <AlertPresenting.h>
#include <EventTracker.h>
#include <Keel.h>

#include <functional>
#include <memory>

// The cancel card's button: with the kill switch holding the internet the
// user confirms first (and the confirmation also releases the kill switch);
// otherwise the dial is cancelled at once. Main thread.
class DashboardCancelModel {
public:
    struct Dependencies {
        std::function<Keel()> makeKeel;                                    // none: Keel::makeDefault()
        std::shared_ptr<AlertPresenting> alerts;                           // none: alert dialogs
        std::function<void(std::function<void(bool)>)> firewallEnabled;   // none: the process's firewall
        std::optional<EventTracker> eventTracker;                          // none: the default tracker
    };

    DashboardCancelModel() = default;
    explicit DashboardCancelModel(Dependencies dependencies);

    // Asks whether the kill switch holds, then cancels or asks the user.
    // `answered` runs when the firewall has answered (the button is
    // usable again).
    void cancel(std::function<void()> answered) const;

private:
    Dependencies m_dependencies;
};
