#pragma once

// The shell over the simulated SDK on a manual clock (the engine fixture)
// and the local fake back end: a back-end client over it with its own token
// store, the OAuth service, a recording alert presenter and a bundle of a
// known version. Members are public so that tables of cases can arrange it.
#include "EngineTest.h"

#include <AlertPresenting.h>
#include <AppManager.h>
#include <DomainFronting.h>
#include <FakeBackend.h>
#include <InitialModel.h>
#include <Networking.h>
#include <OAuthService.h>
#include <SignOutFlow.h>

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Keeps the alerts it is asked to show; the test answers them.
class RecordingPresenter : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override { ++dismissals; }
    void dismissAttachedTo(QWidget* window) override { dismissedFrom.push_back(window); }
    QStringList titles() const;

    std::vector<AlertDescription> shown;
    int dismissals = 0;
    // The windows whose alerts were ended, in order.
    std::vector<QWidget*> dismissedFrom;
};

class RecordingDelegate : public InitialModelDelegate {
public:
    void statusDidChange(const InitialModelStatus& status) override { statuses.push_back(status); }
    std::vector<InitialModelStatus> statuses;
};

class ShellFixture : public EngineTest {
public:
    static constexpr const char* RunningVersion = "3.4.0";
    static constexpr qint64 DataStoreVersion = 2;

    ShellFixture();
    ~ShellFixture() override;

    // The bundle the shell reads: version 3.4.0, data store 2.
    BundleInfo shellBundle;
    std::unique_ptr<FakeBackend> backend;
    std::unique_ptr<QTemporaryDir> home;
    std::shared_ptr<QNetworkAccessManager> network;
    std::unique_ptr<AppManager> tokens;
    std::unique_ptr<DomainFronting> fronting;
    std::unique_ptr<Networking> client;
    std::shared_ptr<OAuthService> oauth;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();

    // What the start-up model gets: the fixture's services, the real update
    // check over the fake, no profile refresh or transformers, the sign-out
    // flow of signOutFlow(), refusals to the recording presenter and the
    // kill switch released through the fixture's firewall.
    InitialModelEnvironment modelEnvironment();
    std::unique_ptr<InitialModel> makeModel();
    std::unique_ptr<InitialModel> makeModel(InitialModelEnvironment environment);

    SignOutFlow::Environment signOutEnvironment();
    std::shared_ptr<SignOutFlow> signOutFlow();

    // A session as a finished sign-in leaves it for the demo customer: the
    // back end's tokens in the token store, the identity, the VPN account
    // and its password, signed in.
    void signInDemo();
    // Connects to `server` and runs the SDK until the tunnel is up.
    void connectTunnel(std::shared_ptr<KeelDataFetcher::Server> server);
    // The locations the engine was asked to connect to, by name, in order.
    QStringList dialled() const;
    // Runs the event loop until `condition` holds (replies of the fake).
    static bool waitFor(const std::function<bool()>& condition);
};

// A fixture of its own for each case of a table.
class ShellWorld final : public ShellFixture {
    void TestBody() override {}
};
