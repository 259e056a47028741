#pragma once

#include "ConnectedLocationSource.h"
#include "ConnectionComponentsModel.h"
#include "DashboardReducer.h"
#include "MainThreadObservers.h"
#include "NotificationBarButton.h"

#include <AlertPresenting.h>
#include <AppError.h>
#include <AppPreferences.h>
#include <Clock.h>
#include <EventTracker.h>
#include <Keel.h>
#include <NotificationBarMessage.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The dashboard's main view as a model: it hears the engine's
// notifications, runs them through DashboardReducer, keeps the view state
// and the connected-time clock, and does the work the reducer asks for
// (the bar items, the connected location, the detail screen once per
// connection, the kill-switch question after a failure). The widgets only
// show view() and clockText() and answer the requests it signals.
// Main thread.
class DashboardModel : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        std::function<Keel()> makeKeel;                          // none: Keel::makeDefault()
        NotificationCenter* center = nullptr;                     // none: the default centre
        Clock* clock = nullptr;                                   // none: the default clock
        std::function<PreservedPreferences()> preference;         // none: the standard stores
        std::function<AppPreferences()> appPreferences;           // none: the standard stores
        std::optional<EventTracker> eventTracker;                 // none: the default tracker
        // Whether a kill-switch rule set holds; none: the process's firewall.
        std::function<void(std::function<void(bool)>)> firewallEnabled;
        std::shared_ptr<AlertPresenting> alerts;                  // none: alert dialogs
        std::optional<AlertEnvironment> environment;              // none: the shared one
        // Shared with the connected-location panel so that one request
        // serves both; none: the model's own.
        std::shared_ptr<ConnectedLocationSource> connectedLocation;
    };

    static constexpr const char* FailureBarId = "UtcNotification";
    static constexpr const char* NoInternetBarId = "NoInternetBar";
    static constexpr const char* ExpiredBarId = "UserExpiredNotification";

    explicit DashboardModel(QObject* parent = nullptr);
    DashboardModel(Dependencies dependencies, QObject* parent = nullptr);
    ~DashboardModel() override;

    const DashboardViewState& view() const { return m_view; }
    QString clockText() const { return m_clockText; }
    // The clock's timer ticks only while the connection is up and the view
    // is on screen.
    bool isClockRunning() const { return m_clock.isActive(); }
    // The view went off screen (hidden window) or came back: the clock's
    // timer stops and, back on screen, catches up at once.
    void setOnScreen(bool onScreen);
    const std::optional<AppError>& error() const { return m_error; }
    const std::optional<QVariantMap>& utcProperties() const { return m_utcProperties; }

    // The view comes on screen: the expired bar when the account has
    // expired, then the look of the SDK's status.
    void appear();
    // Applies one state as the engine would post it (also what the
    // notification observer calls).
    void apply(const Keel::ConnectionInfo& info, const QVariantMap& userInfo = {});

    Keel keel() const;

    // A click on the location: the Locations tab, unless a connection is
    // dialling.
    void showLocationScreen();

    // The bar's delegate: a button of one of the dashboard's items.
    void barButtonPressed(NotificationBarButton button, const NotificationBarMessage& item);

signals:
    void viewChanged();
    void clockTextChanged(const QString& text);
    // Play the button's intro, then its loop (view().buttonIntro/Loop).
    void buttonAnimationRequested();
    void wavesRestartRequested();
    void detailScreenRequested();
    void dismissPresentedRequested();
    // A failed connection while the kill switch holds the internet: the
    // view shows the kill-switch alert with its countdown.
    void killSwitchAlertRequested();

private:
    DashboardReducer::Inputs inputs() const;
    void run(const DashboardReducer::Step& step, const Keel::ConnectionInfo* info, const QVariantMap& userInfo);
    void startClock();
    void tick();
    void loadLocation();
    // Shows a connection the SDK holds that this dashboard has not shown yet.
    void followEngine();
    // The connect button follows the SDK's status again (a settings change).
    void syncButton();
    void raiseFailureBar();
    void showBar(const NotificationBarMessage& message);
    void hideBar();
    void reachabilityChanged(const Notification& notification);
    void observe();
    void runErrorAction(const AppError& error);
    void present(AlertDescription alert) const;
    ConnectionComponentsModel components() const;
    PreservedPreferences preference() const;
    AppPreferences appPreferences() const;
    EventTracker tracker() const;

    Dependencies m_dependencies;
    NotificationCenter& m_center;
    ScopedTimer m_clock;
    DashboardViewState m_view;
    QString m_clockText;
    bool m_clockStarted = false;
    bool m_onScreen = true;
    std::optional<AppError> m_error;
    std::optional<QVariantMap> m_utcProperties;
    DashboardReducer::ServerPtr m_requestedServer;
    std::optional<QString> m_locationLoadedForId;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    MainThreadObservers m_observers{m_center};
};
