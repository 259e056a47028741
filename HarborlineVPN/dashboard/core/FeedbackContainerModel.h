#pragma once

#include "MainThreadObservers.h"
#include <AppPreferences.h>
#include <Clock.h>
#include <Keel.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>
#include <UserDefaults.h>

#include <QObject>

#include <chrono>
#include <functional>
#include <vector>

// The star on the dashboard that offers a rating of the current
// connection: shown on Connected (or at the SDK's start while connected)
// when a rating is due, hidden on Disconnected and a while after a rating,
// during which clicks are ignored. It opens the rating view by itself on
// connect until the user once confirmed a desired outcome. The widget
// shows hidden() and presents or dismisses the rating view when asked.
// Main thread.
class FeedbackContainerModel : public QObject {
    Q_OBJECT

public:
    // After a rating the star stays this long, then goes.
    static constexpr std::chrono::milliseconds AfterRating{3200};

    struct Dependencies {
        NotificationCenter* center = nullptr;                  // none: the default centre
        Clock* clock = nullptr;                                // none: the default clock
        std::function<AppPreferences()> appPreferences;        // none: the standard stores
        std::function<PreservedPreferences()> preference;      // none: the standard stores
        std::function<int()> vpnStatus;                        // none: a default engine's SDK status
    };

    explicit FeedbackContainerModel(QObject* parent = nullptr);
    FeedbackContainerModel(Dependencies dependencies, QObject* parent = nullptr);

    // Due exactly when the last rated connection id and the engine's current
    // one differ (absent counts as a value of its own).
    static bool isFeedbackDue(const UserDefaults& defaults);
    bool isFeedbackDue() const;

    bool hidden() const { return m_hidden; }
    bool shouldInteract() const { return m_shouldInteract; }
    bool isPresented() const { return m_presented; }

    // The star was clicked.
    void buttonClicked();
    // Opens the rating view, or closes it when open.
    void toggleFeedbackView();

signals:
    void hiddenChanged(bool hidden);
    void presentRequested();
    void dismissRequested();

private:
    void stateChanged(const Keel::ConnectionInfo& info);
    void ratingGiven();
    void dismissIfPresented();
    void setHidden(bool hidden);

    Dependencies m_dependencies;
    NotificationCenter& m_center;
    ScopedTimer m_afterRating;
    bool m_hidden = true;
    bool m_shouldInteract = true;
    bool m_presented = false;
    MainThreadObservers m_observers{m_center};
};
