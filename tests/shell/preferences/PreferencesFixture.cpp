#include "PreferencesFixture.h"

#include <AlertEnvironment.h>
#include <KeelAlertEngine.h>

#include <QTimer>

bool RecordingEffects::setLoginItemEnabled(bool enabled) {
    calls.append(enabled ? QStringLiteral("login on") : QStringLiteral("login off"));
    return loginItemWorks;
}

PreferenceEffects::KeepAwake RecordingEffects::setKeepAwake(bool on) {
    calls.append(on ? QStringLiteral("awake on") : QStringLiteral("awake off"));
    if (!on) {
        keptAwake = false;
        return KeepAwake::Done;
    }
    keptAwake = keepAwakeWorks;
    if (keepAwakeWorks)
        return KeepAwake::Done;
    return keepAwakeUnavailable ? KeepAwake::Unavailable : KeepAwake::Refused;
}

void RecordingEffects::applyAppearance(Appearance appearance) {
    calls.append(QStringLiteral("look %1").arg(static_cast<int>(appearance)));
}

bool ManualInstaller::install(QString* error) {
    if (error)
        *error = QStringLiteral("blocking install not expected");
    return false;
}

void ManualInstaller::start(Progress onProgress, Finished onFinished) {
    ++starts;
    progress = std::move(onProgress);
    finished = std::move(onFinished);
}

PreferencesFixture::PreferencesFixture() {
    killSwitch = std::make_unique<FirewallManager>(helper, installer);
    AlertEnvironment alerts;
    alerts.center = &center;
    alerts.clock = &clock;
    alerts.appManager = tokens.get();
    alerts.makeEventTracker = [this] { return eventTracker(); };
    alerts.makeEngine = [this] { return std::make_shared<KeelAlertEngine>(keel()); };
    alerts.relaunch = [this](std::chrono::milliseconds) { ++relaunches; };
    alerts.openUrl = [this](const QUrl& url) { paneRequests.append(QStringLiteral("open ") + url.toString()); };
    AlertEnvironment::setShared(std::move(alerts));
    signIn();
}

PreferencesFixture::~PreferencesFixture() {
    AlertEnvironment::setShared({});
}

std::unique_ptr<GeneralModel> PreferencesFixture::makeGeneral() {
    auto model = std::make_unique<GeneralModel>(preservedPreferences(), appPreferences(), eventTracker(), keel(),
                                                effects, presenter, center);
    model->setWindow(&window);
    return model;
}

ProtocolsModel PreferencesFixture::makeProtocolsModel() {
    ProtocolsModel model(preservedPreferences(), appPreferences(), keel(), eventTracker(), presenter);
    model.setWindow(&window);
    return model;
}

std::unique_ptr<ProtocolsPaneModel> PreferencesFixture::makeProtocolsPane() {
    ProtocolsPaneModel::Environment environment;
    environment.activateExtensions = [this] { paneRequests.append(QStringLiteral("activate")); };
    environment.restart = [this] { paneRequests.append(QStringLiteral("restart")); };
    environment.showInstallationSteps = [this](ProtocolAlertConfig config) {
        paneRequests.append(QStringLiteral("steps ") + config.alertMessage);
    };
    environment.openUrl = [this](const QUrl& url) { paneRequests.append(QStringLiteral("open ") + url.host()); };
    return std::make_unique<ProtocolsPaneModel>(makeProtocolsModel(), std::move(environment), center);
}

std::unique_ptr<AdvancedPreferencesModel> PreferencesFixture::makeAdvanced() {
    auto model = std::make_unique<AdvancedPreferencesModel>(preservedPreferences(), eventTracker(), keel(),
                                                            *killSwitch, activation, presenter, center, clock);
    model->setWindow(&window);
    return model;
}

void PreferencesFixture::connectTo(std::shared_ptr<KeelDataFetcher::Server> server) {
    setUpKeel();
    connectTunnel(std::move(server));
}

void PreferencesFixture::setExtensionStates(qint64 openVpn, qint64 wireGuard) {
    defaults->setInteger(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey), openVpn);
    defaults->setInteger(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey), wireGuard);
    center.post(QString::fromLatin1(AppPreferences::ExtensionStatusChangedNotification), openVpn == 1 && wireGuard == 1);
}

void PreferencesFixture::answerLast(int response) {
    ASSERT_FALSE(presenter->shown.empty()) << "no alert to answer";
    AlertDescription alert = std::move(presenter->shown.back());
    presenter->shown.pop_back();
    alert.respond(response);
}

QString PreferencesFixture::lastTitle() const {
    return presenter->shown.empty() ? QString() : presenter->shown.back().title;
}

std::vector<RecordingEventTracking::Event> PreferencesFixture::eventsNamed(const QString& name) const {
    std::vector<RecordingEventTracking::Event> found;
    for (const auto& event : tracking->events()) {
        if (event.name == name)
            found.push_back(event);
    }
    return found;
}

QStringList PreferencesFixture::killSwitchEvents() const {
    QStringList events;
    for (const auto& e : tracking->events()) {
        if (e.name == QLatin1String("app_toggle_iks"))
            events.append(e.name + QLatin1Char(' ') + e.properties.value(QStringLiteral("status")).toString());
        if (e.name == QLatin1String("app_helpertool"))
            events.append(e.name + QLatin1Char(' ') + e.properties.value(QStringLiteral("installed")).toString());
    }
    return events;
}

PreferencesEnvironment PreferencesFixture::environment() {
    PreferencesEnvironment environment;
    environment.alerts = presenter;
    environment.effects = effects;
    environment.makePreferences = [this] { return preservedPreferences(); };
    environment.makeAppPreferences = [this] { return appPreferences(); };
    environment.makeKeel = [this] { return keel(); };
    environment.makeEventTracker = [this] { return eventTracker(); };
    environment.makeFetcher = [this] { return fetcher(); };
    environment.firewall = killSwitch.get();
    environment.center = &center;
    environment.clock = &clock;
    environment.activateExtensions = [this] { paneRequests.append(QStringLiteral("activate")); };
    environment.restart = [this] { paneRequests.append(QStringLiteral("restart")); };
    environment.languages = [] { return QStringList{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")}; };
    return environment;
}
