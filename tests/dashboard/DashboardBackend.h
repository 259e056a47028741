#pragma once

#include <AppManager.h>
#include <BundleInfo.h>
#include <Clock.h>
#include <DomainFronting.h>
#include <FakeBackend.h>
#include <Networking.h>
#include <NotificationCenter.h>
#include <UserDefaults.h>

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <memory>

// The local fake back end and a back-end client over it, on the test's
// stores, clock and centre: what the dashboard's tickets and account
// checks talk to.
class DashboardBackend {
public:
    DashboardBackend(UserDefaults& defaults, Clock& clock, NotificationCenter& center);
    ~DashboardBackend();

    Networking& networking() { return *m_client; }
    AppManager& tokens() { return *m_tokens; }
    FakeBackend& server() { return *m_backend; }

private:
    std::unique_ptr<FakeBackend> m_backend;
    QTemporaryDir m_home;
    std::shared_ptr<QNetworkAccessManager> m_network = std::make_shared<QNetworkAccessManager>();
    std::unique_ptr<AppManager> m_tokens;
    std::unique_ptr<DomainFronting> m_fronting;
    std::unique_ptr<Networking> m_client;
};
