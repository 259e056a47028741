#pragma once

// The preferences over the shell fixture: effects that record and can be
// told to fail, a helper installer the test finishes by hand, and the
// process's alert environment pointed at the fixture while a test runs.
#include "ShellFixture.h"

#include <AdvancedPreferencesModel.h>
#include <GeneralModel.h>
#include <HelperInstaller.h>
#include <PreferenceEffects.h>
#include <PreferencesEnvironment.h>
#include <ProtocolsPaneModel.h>

#include <QStringList>
#include <QWidget>

#include <memory>

class RecordingEffects : public PreferenceEffects {
public:
    bool setLoginItemEnabled(bool enabled) override;
    KeepAwake setKeepAwake(bool on) override;
    void applyAppearance(Appearance appearance) override;

    bool loginItemWorks = true;
    bool keepAwakeWorks = true;
    // When keeping awake fails: nothing could (else the system refused).
    bool keepAwakeUnavailable = false;
    // "login on", "awake off", "look 2"... in call order.
    QStringList calls;
    bool keptAwake = false;
};

// Reports progress and finishes when the test says so.
class ManualInstaller : public HelperInstaller {
public:
    bool install(QString* error) override;
    void start(Progress onProgress, Finished onFinished) override;

    int starts = 0;
    Progress progress;
    Finished finished;
};

class PreferencesFixture : public ShellFixture {
public:
    PreferencesFixture();
    ~PreferencesFixture() override;

    std::unique_ptr<GeneralModel> makeGeneral();
    ProtocolsModel makeProtocolsModel();
    std::unique_ptr<ProtocolsPaneModel> makeProtocolsPane();
    // Advanced panes of one preferences view: they share turning the kill
    // switch on (`activation`).
    std::unique_ptr<AdvancedPreferencesModel> makeAdvanced();
    // The panes' collaborators: the fixture's stores, engine, tracker,
    // firewall, centre, clock and alerts; English, German and French.
    PreferencesEnvironment environment();

    // The tunnel up to a country, and the stored last connection pointing
    // at `server` (protocols as given).
    void connectTo(std::shared_ptr<KeelDataFetcher::Server> server);
    void setExtensionStates(qint64 openVpn, qint64 wireGuard);

    // Answers the last alert shown with `response` and forgets it.
    void answerLast(int response);
    QString lastTitle() const;
    // Events sent so far with `name`.
    std::vector<RecordingEventTracking::Event> eventsNamed(const QString& name) const;
    // The kill switch's events in order: "app_toggle_iks enabled",
    // "app_helpertool true"...
    QStringList killSwitchEvents() const;

    std::shared_ptr<RecordingEffects> effects = std::make_shared<RecordingEffects>();
    std::shared_ptr<ManualInstaller> installer = std::make_shared<ManualInstaller>();
    std::unique_ptr<FirewallManager> killSwitch;
    std::shared_ptr<KillSwitchActivation> activation = std::make_shared<KillSwitchActivation>();
    // The pane's window (the alerts attach to it).
    QWidget window;
    // What the protocol pane asked of the desktop.
    QStringList paneRequests;
    int relaunches = 0;
};

class PreferencesWorld final : public PreferencesFixture {
    void TestBody() override {}
};
