#pragma once

#include "PreferenceEffects.h"

#include <AlertPresenting.h>
#include <AppPreferences.h>
#include <EventTracker.h>
#include <Keel.h>
#include <PreservedPreferences.h>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

// The General settings: start at log-in, auto-connect on launch and where to,
// keep awake, reconnect after wake and on a dropped connection, connection
// notifications, automatic update checks, the appearance, the language and
// clearing the settings. Every value is read from and written to the stores;
// a setter applies its side effect and undoes the change when the effect
// fails. Options are chosen by their index in the offered list. Main thread.
class GeneralModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool startOnLaunch READ startOnLaunch NOTIFY changed)
    Q_PROPERTY(bool autoConnectAfterLaunch READ autoConnectAfterLaunch WRITE setAutoConnectAfterLaunch NOTIFY changed)
    Q_PROPERTY(int autoConnectOptionIndex READ autoConnectOptionIndex WRITE setAutoConnectOptionIndex NOTIFY changed)
    Q_PROPERTY(bool preventSleep READ preventSleep NOTIFY changed)
    Q_PROPERTY(int appearanceIndex READ appearanceIndex WRITE setAppearanceIndex NOTIFY changed)
public:
    // The offered auto-connect options, in list order.
    enum AutoConnectChoice { RecommendedLocation = 0, RecentlyConnected = 1, SpecificLocation = 2 };

    GeneralModel(PreservedPreferences preferences, AppPreferences appPreferences, EventTracker eventTracker,
                 Keel keel, std::shared_ptr<PreferenceEffects> effects,
                 std::shared_ptr<AlertPresenting> alerts = nullptr,
                 NotificationCenter& center = NotificationCenter::defaultCenter(), QObject* parent = nullptr);
    ~GeneralModel() override;

    // The window the model's alerts attach to.
    void setWindow(QWidget* window) { m_window = window; }

    // Start at log-in: the login item first; stored only when it took. False:
    // unchanged, and the error alert is shown.
    bool startOnLaunch() const;
    bool setStartOnLaunch(bool on);

    bool autoConnectAfterLaunch() const;
    void setAutoConnectAfterLaunch(bool on);
    // The titles "Recommended location", "Recently connected location",
    // "Specific location".
    static QStringList autoConnectOptionTitles();
    int autoConnectOptionIndex() const;
    // Out-of-range indices choose the recommended location. Choosing the
    // specific location without a stored one stores the United States.
    void setAutoConnectOptionIndex(int index);
    bool autoConnectLocationOptionSelected() const;
    // The stored auto-connect location's name; empty for none.
    QString autoConnectLocationName() const;
    void setAutoConnectLocation(const std::shared_ptr<KeelDataFetcherTypes::Server>& server);
    // The pane goes away: a specific-location choice without a location
    // falls back to the recommended one.
    void leave();

    // Keep awake: on takes the sleep inhibitor; when that fails, stored off
    // and an alert says why (false): this computer cannot be kept awake from
    // here, or the system refused (try again).
    bool preventSleep() const;
    bool setPreventSleep(bool on);

    bool autoConnectAfterWake() const { return m_preferences.autoConnectFromSleep(); }
    void setAutoConnectAfterWake(bool on);
    bool autoReconnectOnConnectionDrop() const { return m_preferences.autoReconnectOnConnectionDrop(); }
    void setAutoReconnectOnConnectionDrop(bool on);
    bool showNotifications() const { return m_preferences.allowVPNNotifications(); }
    void setShowNotifications(bool on);
    bool autoUpdate() const { return m_preferences.automaticallyCheckForUpdate(); }
    void setAutoUpdate(bool on);

    // The titles of system default, light and dark.
    static QStringList appearanceTitles();
    // The stored appearance's index; an unknown stored value reads as system.
    int appearanceIndex() const;
    // Sends event 91, applies and announces the look, stores it. Indices out
    // of range change nothing.
    void setAppearanceIndex(int index);

    // The preferred language's name in that language ("Deutsch").
    QString selectedLanguageName() const;
    // The language picker stored a new code: event 117 and the relaunch
    // question. `previousName` is the name before the change.
    void languageChanged(const QString& previousName);

    // The confirmation, or the notice to disconnect first while a tunnel is
    // up or being dialled.
    void clearPreferences();

    static QString languageDisplayName(const QString& code);

signals:
    void changed();

private:
    void showFailure();
    void preferencesCleared();

    PreservedPreferences m_preferences;
    AppPreferences m_appPreferences;
    EventTracker m_eventTracker;
    Keel m_keel;
    std::shared_ptr<PreferenceEffects> m_effects;
    std::shared_ptr<AlertPresenting> m_alerts;
    QPointer<QWidget> m_window;
    NotificationCenter& m_center;
    NotificationCenter::Observation m_refreshed;
};
