#pragma once

// A world for alerts without a display: in-memory stores, a private
// notification centre, a manual clock, and recording stand-ins for the
// browser, the sign-out flow, the relaunch, the engine, the kill switch,
// analytics and the presenter. Everything they do lands, in order, in one
// log of short lines that the tables compare.
#include "Alert.h"
#include "AlertEngine.h"
#include "AlertEnvironment.h"
#include "AlertPresenting.h"
#include "AppManager.h"
#include "AppPreferences.h"
#include "EventTracker.h"
#include "EventTracking.h"
#include "KeelConnectionState.h"
#include "KeelDataFetcherServer.h"
#include "LastConnection.h"
#include "ManualClock.h"
#include "NotificationCenter.h"
#include "PreservedPreferences.h"
#include "User.h"
#include "UserDefaults.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include <ostream>

// Readable texts in failure messages (lists print element by element).
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using Log = std::shared_ptr<QStringList>;

// "event <name> {key=value, ...}" for each event sent.
class RecordingEventTracking : public EventTracking {
public:
    explicit RecordingEventTracking(Log log) : m_log(std::move(log)) {}
    void setUseIPAddressForGeoLocation(bool) override {}
    void time(const QString&) override {}
    void track(const QString& event, const std::optional<QVariantMap>& properties) override;
    void identify(const QString&, bool, std::function<void()>) override {}
    void registerSuperProperties(const QVariantMap&) override {}
    void clearSuperProperties() override {}
    void reset(std::function<void()>) override {}

    static QString describe(const QVariantMap& properties);

private:
    Log m_log;
};

class RecordingAlertEngine : public AlertEngine {
public:
    explicit RecordingAlertEngine(Log log) : m_log(std::move(log)) {}
    int status = 1;

    int vpnStatus() const override { return status; }
    void cancelVPN() override { m_log->append(QStringLiteral("engine cancel")); }
    void disconnectVPN() override { m_log->append(QStringLiteral("engine disconnect")); }
    void reconnect() override { m_log->append(QStringLiteral("engine reconnect")); }
    void connect(KeelConnectRequest request) override;
    // What the engine answers; it knows of another server unless told.
    bool anotherServer = true;
    bool offersAnotherServer(const KeelDataFetcherTypes::Server&, const QString&) const override {
        return anotherServer;
    }

private:
    Log m_log;
};

// Keeps what it is asked to show; the test answers.
class RecordingPresenter : public AlertPresenting {
public:
    explicit RecordingPresenter(Log log) : m_log(std::move(log)) {}
    void present(AlertDescription description) override;
    void dismissAttached() override { m_log->append(QStringLiteral("dismiss attached")); }
    void dismissAttachedTo(QWidget*) override {
        m_log->append(QStringLiteral("dismiss attached to a window"));
    }

    std::vector<AlertDescription> shown;
    // Answers the last alert shown.
    void answer(int response) const;

private:
    Log m_log;
};

class AlertFixture {
public:
    AlertFixture();
    ~AlertFixture();
    AlertFixture(const AlertFixture&) = delete;
    AlertFixture& operator=(const AlertFixture&) = delete;

    std::shared_ptr<UserDefaults> defaults;
    Log log;
    ManualClock clock;
    NotificationCenter center;
    AppManager appManager;
    std::shared_ptr<RecordingEventTracking> analytics;
    std::shared_ptr<RecordingAlertEngine> engine;
    std::shared_ptr<RecordingPresenter> presenter;
    // A settings window for the builders that take one.
    QWidget settingsWindow;

    AlertEnvironment environment();
    Alert alert();

    EventTracker tracker();
    User user();
    PreservedPreferences preservedPreferences();
    AppPreferences appPreferences();

    // A signed-in VPN user with `accounts` stored VPN accounts.
    void signIn(int accounts = 1);
    void storeLastConnection(
        const QString& location, std::optional<QString> nasIdentifier,
        KeelTypes::SelectedInterface selectedInterface = KeelTypes::SelectedInterface::Recent);
    // Posts the engine's state notification.
    void postState(KeelConnectionState state);

    static std::shared_ptr<KeelDataFetcherTypes::Server>
    server(const QString& name,
           KeelDataFetcherTypes::ServerType type = KeelDataFetcherTypes::ServerType::Country);

    // The log, then the stored state the answers change: the token store's
    // "last VPN state connected" when cleared, the rating and referral
    // flags when set, and the excluded data centres when stored.
    QStringList effects();

private:
    std::vector<NotificationCenter::Observation> m_observations;
};
