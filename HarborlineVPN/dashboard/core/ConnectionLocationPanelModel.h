#pragma once

#include "ConnectedLocationSource.h"

#include <Clock.h>
#include <ConnectionLocationModel.h>
#include <Keel.h>
#include <NotificationCenter.h>

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The connected-location panel without a screen: while disconnected the
// recommended (or last) location marked as recommended; while connected the
// location the VPN reports, the public IP and the running connected time.
// The connected location is asked for once per connection id, through a
// source the dashboard may share. The time
// ticks only while connected and on screen. Main thread; the engine's
// notifications are handed over to it.
class ConnectionLocationPanelModel : public QObject {
    Q_OBJECT

public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    // Which part of the panel shows: the recommended label, nothing beside
    // the name (connecting), or the IP and the time.
    enum class Layout { Recommended, Connecting, Connected };

    struct Dependencies {
        std::function<Keel()> makeKeel;                    // none: Keel::makeDefault()
        std::function<PreservedPreferences()> preference;  // none: the standard stores
        std::function<AppPreferences()> appPreferences;    // none: the standard stores
        NotificationCenter* center = nullptr;              // none: the default centre
        Clock* clock = nullptr;                            // none: the default clock
        // Shared with the dashboard so that one request serves both; none:
        // the panel's own.
        std::shared_ptr<ConnectedLocationSource> connectedLocation;
    };

    explicit ConnectionLocationPanelModel(Dependencies dependencies, QObject* parent = nullptr);
    ~ConnectionLocationPanelModel() override;

    const ServerPtr& location() const { return m_location; }
    // The location's name as shown (a city with its code).
    QString locationName() const;
    bool loadingLocation() const { return m_loadingLocation; }
    bool buttonFavoriteHidden() const { return true; }
    QString buttonFavoriteImage() const { return m_buttonFavoriteImage; }
    const std::optional<QString>& ip() const { return m_ip; }
    const std::optional<QString>& connectedTime() const { return m_connectedTime; }
    Layout layout() const { return m_layout; }
    bool isTimerRunning() const { return m_timer.isActive(); }

    // Applies a state (what the state notifications do).
    void apply(KeelConnectionState state);
    // The state of the SDK's status: 3 Connected, 2 Connecting, else Disconnected.
    static KeelConnectionState stateOfStatus(int vpnStatus);
    // The view comes on screen (the SDK's state applies) or goes off it
    // (the time stops ticking until it is back).
    void appear();
    void setOnScreen(bool onScreen);
    // Asks the engine where the tunnel comes out, once per connection.
    void getConnectedLocation();
    // The favourite button: adds or removes the shown location.
    void favoriteButtonClicked();

signals:
    void changed();

private:
    void observe();
    void onMain(std::function<void()> work);
    void startTimer();
    void tick();
    Keel keel() const;
    ConnectionLocationModel model() const;
    Clock& clock() const;

    Dependencies m_dependencies;
    ScopedTimer m_timer;
    bool m_timerWanted = false;
    bool m_onScreen = true;
    ServerPtr m_location;
    bool m_loadingLocation = false;
    QString m_buttonFavoriteImage;
    std::optional<QString> m_ip;
    std::optional<QString> m_connectedTime;
    Layout m_layout = Layout::Recommended;
    std::optional<QString> m_locationLoadedForId;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<NotificationCenter::Observation> m_observations;
};
