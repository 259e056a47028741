#include "GeneralModel.h"

#include "TunnelActivity.h"

#include <Alert.h>
#include <AnalyticsEvent.h>
#include <L10n.h>
#include <SettingsAlerts.h>

#include <QLocale>

namespace {

const AutoConnectOption::Value OptionByIndex[] = {AutoConnectOption::AutoSelect, AutoConnectOption::LastConnected,
                                                  AutoConnectOption::Location};

int indexOf(AutoConnectOption option) {
    switch (option) {
    case AutoConnectOption::AutoSelect:
    case AutoConnectOption::Recommended:
        return GeneralModel::RecommendedLocation;
    case AutoConnectOption::LastConnected:
        return GeneralModel::RecentlyConnected;
    case AutoConnectOption::Location:
        return GeneralModel::SpecificLocation;
    }
    return GeneralModel::RecommendedLocation;
}

const char* themeName(Appearance appearance) {
    switch (appearance) {
    case Appearance::systemDefault:
        return "system";
    case Appearance::light:
        return "light";
    case Appearance::dark:
        return "dark";
    }
    return "system";
}

} // namespace

GeneralModel::GeneralModel(PreservedPreferences preferences, AppPreferences appPreferences,
                           EventTracker eventTracker, Keel keel, std::shared_ptr<PreferenceEffects> effects,
                           std::shared_ptr<AlertPresenting> alerts, NotificationCenter& center, QObject* parent)
    : QObject(parent), m_preferences(std::move(preferences)), m_appPreferences(std::move(appPreferences)),
      m_eventTracker(std::move(eventTracker)), m_keel(std::move(keel)), m_effects(std::move(effects)),
      m_alerts(std::move(alerts)), m_center(center) {
    m_refreshed = m_center.addObserver(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification),
                                       [this](const Notification&) { preferencesCleared(); });
}

GeneralModel::~GeneralModel() = default;

bool GeneralModel::startOnLaunch() const {
    return m_preferences.launchOnStartUp();
}

bool GeneralModel::setStartOnLaunch(bool on) {
    if (!m_effects->setLoginItemEnabled(on)) {
        showFailure();
        emit changed();
        return false;
    }
    m_preferences.setLaunchOnStartUp(on);
    emit changed();
    return true;
}

bool GeneralModel::autoConnectAfterLaunch() const {
    return m_preferences.reconnectOnLaunch();
}

void GeneralModel::setAutoConnectAfterLaunch(bool on) {
    m_preferences.setReconnectOnLaunch(on);
    emit changed();
}

QStringList GeneralModel::autoConnectOptionTitles() {
    return {L10n::text("general.recommendedlocation.title"), L10n::text("general.recentlyconnectedlocation.title"),
            L10n::text("general.specificlocation.title")};
}

int GeneralModel::autoConnectOptionIndex() const {
    return indexOf(m_preferences.autoConnectVia());
}

void GeneralModel::setAutoConnectOptionIndex(int index) {
    const bool known = index >= 0 && index < static_cast<int>(std::size(OptionByIndex));
    const AutoConnectOption option = known ? OptionByIndex[index] : AutoConnectOption::AutoSelect;
    m_preferences.setAutoConnectVia(option);
    if (option == AutoConnectOption::Location && !m_preferences.autoConnectServer()) {
        m_preferences.setAutoConnectServer(std::make_shared<KeelDataFetcherTypes::Server>(
            QStringLiteral("US"), QStringLiteral("United States"), KeelDataFetcherTypes::ServerType::Country,
            QStringLiteral("US")));
    }
    emit changed();
}

bool GeneralModel::autoConnectLocationOptionSelected() const {
    return m_preferences.autoConnectVia() == AutoConnectOption::Location;
}

QString GeneralModel::autoConnectLocationName() const {
    const auto server = m_preferences.autoConnectServer();
    return server ? server->name : QString();
}

void GeneralModel::setAutoConnectLocation(const std::shared_ptr<KeelDataFetcherTypes::Server>& server) {
    m_preferences.setAutoConnectServer(server);
    emit changed();
}

void GeneralModel::leave() {
    if (m_preferences.autoConnectVia() == AutoConnectOption::Location && !m_preferences.autoConnectServer()) {
        m_preferences.setAutoConnectVia(AutoConnectOption::AutoSelect);
        emit changed();
    }
}

bool GeneralModel::preventSleep() const {
    return m_preferences.preventSleep();
}

bool GeneralModel::setPreventSleep(bool on) {
    m_preferences.setPreventSleep(on);
    const PreferenceEffects::KeepAwake result = m_effects->setKeepAwake(on);
    if (on && result != PreferenceEffects::KeepAwake::Done) {
        m_preferences.setPreventSleep(false);
        if (result == PreferenceEffects::KeepAwake::Unavailable) {
            // Trying again would not help: say so.
            Alert(m_alerts).showCritical(L10n::text("settings.keep-awake-unavailable.alert.title"),
                                         L10n::text("settings.keep-awake-unavailable.alert.message"));
        } else {
            showFailure();
        }
        emit changed();
        return false;
    }
    emit changed();
    return true;
}

void GeneralModel::setAutoConnectAfterWake(bool on) {
    m_preferences.setAutoConnectFromSleep(on);
    emit changed();
}

void GeneralModel::setAutoReconnectOnConnectionDrop(bool on) {
    m_preferences.setAutoReconnectOnConnectionDrop(on);
    emit changed();
}

void GeneralModel::setShowNotifications(bool on) {
    m_preferences.setAllowVPNNotifications(on);
    emit changed();
}

void GeneralModel::setAutoUpdate(bool on) {
    m_preferences.setAutomaticallyCheckForUpdate(on);
    emit changed();
}

QStringList GeneralModel::appearanceTitles() {
    return {localizedTitle(Appearance::systemDefault), localizedTitle(Appearance::light),
            localizedTitle(Appearance::dark)};
}

int GeneralModel::appearanceIndex() const {
    return static_cast<int>(m_appPreferences.appearance());
}

void GeneralModel::setAppearanceIndex(int index) {
    const auto appearance = appearanceFromRawValue(index);
    if (!appearance) {
        return;
    }
    m_eventTracker.track(AnalyticsEvent::AppSetTheme,
                         QVariantMap{{QStringLiteral("theme"), QString::fromLatin1(themeName(*appearance))}});
    m_effects->applyAppearance(*appearance);
    m_center.post(QString::fromLatin1(AppPreferences::HarborlineVPNPreferencesNotification));
    m_appPreferences.defaults().setInteger(QString::fromLatin1(AppPreferences::AppearanceKey), index);
    emit changed();
}

QString GeneralModel::languageDisplayName(const QString& code) {
    const QLocale locale(code);
    if (locale.language() == QLocale::C) {
        return {};
    }
    return locale.nativeLanguageName();
}

QString GeneralModel::selectedLanguageName() const {
    return languageDisplayName(m_appPreferences.preferredLanguageCode());
}

void GeneralModel::languageChanged(const QString& previousName) {
    m_eventTracker.track(AnalyticsEvent::AppChangeLanguage,
                         QVariantMap{{QStringLiteral("current_language"), previousName},
                                     {QStringLiteral("selected_language"), selectedLanguageName()}});
    emit changed();
    Alert(m_alerts).show(SettingsAlerts().changeLanguage(m_window));
}

void GeneralModel::clearPreferences() {
    if (tunnelIsUpOrComing(m_keel)) {
        Alert(m_alerts).show(SettingsAlerts().clearPreferencesWhileConnected());
        return;
    }
    Alert(m_alerts).show(SettingsAlerts().clearPreferences(m_preferences, m_window));
}

// The stores already hold the reset values (start at log-in and update
// checks read on when absent); the effects follow them through
// StoredPreferenceEffects. Only the application-wide dock flag is per
// application, not per user.
void GeneralModel::preferencesCleared() {
    m_appPreferences.defaults().setBoolean(QString::fromLatin1(AppPreferences::HideFromDockKey), false);
    emit changed();
}

void GeneralModel::showFailure() {
    Alert(m_alerts).showCritical(L10n::text("alert.title.error"),
                                 L10n::text("settings.preference-not-changed.alert.message"));
}
