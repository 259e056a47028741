#include "AdvancedPreferencesModel.h"

#include "TunnelActivity.h"

#include <Alert.h>
#include <AnalyticsEvent.h>
#include <ConnectionAlerts.h>
#include <SettingsAlerts.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAdvanced, "hv.shell.preferences", QtInfoMsg)

AdvancedPreferencesModel::AdvancedPreferencesModel(PreservedPreferences preferences, EventTracker eventTracker,
                                                   Keel keel, FirewallManager& firewall,
                                                   std::shared_ptr<KillSwitchActivation> activation,
                                                   std::shared_ptr<AlertPresenting> alerts,
                                                   NotificationCenter& center, Clock& clock, QObject* parent)
    : QObject(parent), m_preferences(std::move(preferences)), m_eventTracker(std::move(eventTracker)),
      m_keel(std::move(keel)), m_firewall(firewall),
      m_activation(activation ? std::move(activation) : std::make_shared<KillSwitchActivation>()),
      m_alerts(std::move(alerts)), m_center(center), m_statusTimer(clock) {
    connect(m_activation.get(), &KillSwitchActivation::changed, this, &AdvancedPreferencesModel::changed);
    connect(m_activation.get(), &KillSwitchActivation::installFinished, this,
            &AdvancedPreferencesModel::showHelperStatus);
    m_refreshed = m_center.addObserver(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification),
                                       [this](const Notification&) { emit changed(); });
}

AdvancedPreferencesModel::~AdvancedPreferencesModel() = default;

void AdvancedPreferencesModel::setEnablePing(bool on) {
    m_preferences.setEnablePing(on);
    m_center.post(QString::fromLatin1(EnablePingChangedNotification), on);
    emit changed();
}

void AdvancedPreferencesModel::setPersonaliseServer(bool on) {
    m_preferences.setEnablePersonaliseServer(on);
    emit changed();
}

void AdvancedPreferencesModel::setKillSwitch(bool on) {
    if (killSwitchBusy() || on == enableIKS()) {
        emit changed();
        return;
    }
    if (tunnelIsUpOrComing(m_keel)) {
        emit changed();
        Alert(m_alerts).show(ConnectionAlerts().killSwitchCannotChange(m_window));
        return;
    }
    if (!on) {
        // Off never waits for the helper: the setting is stored at once and
        // the filter released in the background. The helper refuses when the
        // filter is off already, so its answer only goes to the log.
        m_preferences.setEnableIKS(false);
        KillSwitchActivation::trackToggle(m_eventTracker, m_preferences.enableIKS());
        m_firewall.disableFirewall([](bool released) {
            if (released)
                qCInfo(lcAdvanced) << "kill switch turned off: the packet filter was released";
            else
                qCInfo(lcAdvanced) << "kill switch turned off: the helper released no packet filter"
                                   << "(it may have been off already)";
        });
        emit changed();
        return;
    }
    m_activation->start(m_firewall, m_preferences, m_eventTracker);
}

void AdvancedPreferencesModel::showHelperStatus(bool installed) {
    m_helperStatus = installed ? HelperStatus::Installed : HelperStatus::NotInstalled;
    m_statusTimer.start(HelperStatusDuration, [this] {
        m_helperStatus = HelperStatus::Hidden;
        emit changed();
    });
    emit changed();
}

void AdvancedPreferencesModel::clearPreferences() {
    if (tunnelIsUpOrComing(m_keel)) {
        Alert(m_alerts).show(SettingsAlerts().clearPreferencesWhileConnected());
        return;
    }
    Alert(m_alerts).show(SettingsAlerts().clearPreferences(m_preferences, m_window));
}
