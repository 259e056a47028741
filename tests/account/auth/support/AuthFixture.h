#pragma once

// The sign-in roads against the local fake back end: a back-end client over
// it, in-memory settings and a listing keychain installed as the process's
// stores, a private notification centre, and recording fakes for the SDK,
// analytics, error reports and alerts, all tracing into one Trace.
#include "AuthFakes.h"

#include <AppManager.h>
#include <AppPreferences.h>
#include <BundleInfo.h>
#include <DomainFronting.h>
#include <EventTracker.h>
#include <FakeBackend.h>
#include <Keel.h>
#include <ManualClock.h>
#include <Networking.h>
#include <OAuth2CodeGrant.h>
#include <OAuthService.h>
#include <PreservedPreferences.h>
#include <User.h>
#include <UserAuthentication.h>
#include <UserDefaults.h>

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

// Members are public so that tables of cases can arrange the fixture.
class AuthFixture : public ::testing::Test {
public:
    static constexpr const char* AppId = "com.example.harborline";
    static constexpr const char* CallbackUri = "b2bvolix://signin.example.test/callback";

    void SetUp() override;
    void TearDown() override;

    // The stores as the roads see them.
    User user();
    AppPreferences appPreferences();
    PreservedPreferences preferences();
    EventTracker tracker();
    Keel keel();

    std::shared_ptr<OAuthService> oauthService();
    std::shared_ptr<UserAuthentication> userAuthentication();
    Networking& networking() { return *client; }

    // A grant as a sign-in screen configures it, on the fake's sign-in page.
    std::unique_ptr<OAuth2CodeGrant> makeScreenGrant();
    // A grant over `settings` that talks to the fake back end on this
    // fixture's network and clock (what a screen's makeGrant hook builds).
    std::unique_ptr<OAuth2CodeGrant> makeGrant(const QVariantMap& settings);
    // The redirect to the attempt's redirect URI with `query`, where
    // "{state}" stands for the attempt's state.
    static QUrl redirectFor(const QUrl& authorizeUrl, const QString& query);

    // The keychain key of the user's VPN password.
    QString vpnPasswordKey() const;

    // Signs the customer in at the fake back end and keeps the pair in the
    // token store, as the code exchange does.
    void storeBackendTokens(const QString& email);
    // A user record as a finished sign-in left it: tokens, identity, the
    // customer's accounts, the VPN password of `vpnUsername` (none when
    // `password` is empty), signed in and migrated.
    void storeSession(const QString& email, const QString& vpnUsername, const QString& password);

    // Runs the event loop until `condition` holds (10 s at most).
    static bool waitFor(const std::function<bool()>& condition);

    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    std::shared_ptr<UserDefaults> defaults;
    std::shared_ptr<RecordingKeychainBackend> keychain;
    NotificationCenter center;
    BundleInfo bundle;
    ManualClock clock;
    std::unique_ptr<FakeBackend> backend;
    std::unique_ptr<QTemporaryDir> home;
    std::shared_ptr<QNetworkAccessManager> network;
    std::unique_ptr<AppManager> tokens;
    std::unique_ptr<DomainFronting> fronting;
    std::unique_ptr<Networking> client;
    std::shared_ptr<RecordingEventTracking> analytics = std::make_shared<RecordingEventTracking>();
    std::shared_ptr<RecordingErrorSending> reports = std::make_shared<RecordingErrorSending>();
    std::shared_ptr<RecordingKeelManager> sdk;
    std::shared_ptr<RecordingSignInAlerts> alerts;
    std::unique_ptr<NotificationTracer> notifications;
    std::shared_ptr<OAuthService> service;
    int cookieClears = 0;
};
