#pragma once

#include <AlertPresenting.h>
#include <Clock.h>
#include <EventTracker.h>
#include <FirewallManager.h>
#include <Keel.h>
#include <KillSwitchActivation.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

// The Advanced settings: ping display in the lists, the internet kill switch
// and personalised server choice, with the helper tool's status line and the
// button that clears the settings.
//
// The kill switch is never changed while a tunnel is up or being dialled.
// Turning it on makes sure the helper tool is in place (installing it
// without blocking, with progress) through a KillSwitchActivation that may
// outlive this model: the outcome is stored whatever becomes of the pane.
// Turning it off stores off at once and asks the helper to release the
// filter without waiting for its answer. Main thread.
class AdvancedPreferencesModel : public QObject {
    Q_OBJECT
public:
    static constexpr const char* EnablePingChangedNotification = "EnablePingChangedNotification";
    static constexpr std::chrono::milliseconds HelperStatusDuration{2000};

    enum class HelperStatus { Hidden, Installed, NotInstalled };

    // `activation` turns the kill switch on; panes that share one show the
    // same wait. None: one of this model's own.
    AdvancedPreferencesModel(PreservedPreferences preferences, EventTracker eventTracker, Keel keel,
                             FirewallManager& firewall, std::shared_ptr<KillSwitchActivation> activation,
                             std::shared_ptr<AlertPresenting> alerts = nullptr,
                             NotificationCenter& center = NotificationCenter::defaultCenter(),
                             Clock& clock = Clock::defaultClock(), QObject* parent = nullptr);
    ~AdvancedPreferencesModel() override;

    void setWindow(QWidget* window) { m_window = window; }

    bool enablePing() const { return m_preferences.enablePing(); }
    // Stores it and posts "EnablePingChangedNotification" with the value.
    void setEnablePing(bool on);
    bool personaliseServer() const { return m_preferences.enablePersonaliseServer(); }
    void setPersonaliseServer(bool on);

    bool enableIKS() const { return m_preferences.enableIKS(); }
    // The user flipped the kill switch.
    void setKillSwitch(bool on);
    // Turning the kill switch on waits for the helper (check or install).
    bool killSwitchBusy() const { return m_activation->busy(); }
    // The installation's latest step while it runs; empty otherwise.
    QString installProgress() const { return m_activation->progress(); }

    HelperStatus helperStatus() const { return m_helperStatus; }

    // The confirmation, or the notice to disconnect first.
    void clearPreferences();

signals:
    void changed();

private:
    void showHelperStatus(bool installed);

    PreservedPreferences m_preferences;
    EventTracker m_eventTracker;
    Keel m_keel;
    FirewallManager& m_firewall;
    std::shared_ptr<KillSwitchActivation> m_activation;
    std::shared_ptr<AlertPresenting> m_alerts;
    NotificationCenter& m_center;
    QPointer<QWidget> m_window;
    ScopedTimer m_statusTimer;
    NotificationCenter::Observation m_refreshed;
    HelperStatus m_helperStatus = HelperStatus::Hidden;
};
