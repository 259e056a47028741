// The SDK's events as the screens hear them: one state notification per
// event, with the connection's id and flags, and the bookkeeping that goes
// with each.
#include "EngineTest.h"

#include <KeelErrorCode.h>
#include <SerialQueue.h>
#include <StateListener.h>
#include <StoredValues.h>
#include <WaitUntil.h>

#include <QThread>

#include <atomic>

using namespace std::chrono_literals;

namespace {

using S = KeelConnectionState;
using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

class StateListenerTest : public EngineTest {
protected:
    QString connectionId() {
        return defaults->string(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey))
            .value_or(QString());
    }

    // Connects to Germany and waits until the tunnel is up.
    void connectGermany(const Keel& keel) {
        keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), false));
        advance(1200ms);
    }
};

} // namespace

TEST_F(StateListenerTest, OneDialGivesEachNotificationOnceHoweverOftenSetUpRan) {
    signIn();
    const Keel keel = this->keel();
    for (int i = 0; i < 3; ++i)
        keel.setupKeel();
    run();
    notifications.clear();
    tracking->clear();

    connectGermany(keel);
    advance(1000ms);

    EXPECT_EQ(notifications.names(),
              (QStringList{QString::fromLatin1(Keel::ConnectionRequestedNotification),
                           QString::fromLatin1(Keel::VPNStateNotification),
                           QString::fromLatin1(KeelDataFetcher::RecentsUpdatedNotification),
                           QString::fromLatin1(Keel::VPNStateNotification),
                           QString::fromLatin1(Keel::TransmittedPacketsNotification)}));
    EXPECT_EQ(states(), (QList<S>{S::Connecting, S::Connected}));
    for (const QString& event :
         {QStringLiteral("app_connect"), QStringLiteral("app_connected"), QStringLiteral("app_ttc")}) {
        EXPECT_EQ(tracking->count(event), 1) << event.toStdString();
    }
    const auto traffic = notifications.named(QString::fromLatin1(Keel::TransmittedPacketsNotification));
    ASSERT_NE(traffic.front().objectAs<Keel::DataTransmission>(), nullptr);
    EXPECT_EQ(*traffic.front().objectAs<Keel::DataTransmission>(), (Keel::DataTransmission{3000, 1000}));
}

TEST_F(StateListenerTest, ConnectDisconnectCancelAndFailureInOrder) {
    const Keel keel = setUpKeel();
    const QString countKey = QString::fromLatin1(AppPreferences::ManualDisconnectionCountKey);

    connectGermany(keel);
    const QString first = connectionId();
    manager->disconnectVPN();
    advance(400ms);
    EXPECT_EQ(defaults->integer(countKey), 1);

    keel.connect(request(countryRow(QStringLiteral("FR"), QStringLiteral("France"))));
    run();
    const QString second = connectionId();
    manager->cancelVPN();
    advance(100ms);

    sdk->simulation().failNextDialAsync(4242, 300ms);
    keel.connect(request(countryRow(QStringLiteral("SE"), QStringLiteral("Sweden"))));
    advance(300ms);
    const QString third = connectionId();

    struct Expected {
        S state;
        QString id;
        bool manual;
        bool cancelled;
        std::optional<qint64> errorCode;
    };
    const std::vector<Expected> expected{
        {S::Connecting, first, false, false, {}},    {S::Connected, first, false, false, {}},
        {S::Disconnecting, first, false, false, {}}, {S::Disconnected, first, true, false, {}},
        {S::Connecting, second, false, false, {}},   {S::Disconnected, second, false, true, {}},
        {S::Connecting, third, false, false, {}},    {S::UnableToConnect, third, false, false, 4242},
    };
    const std::vector<Keel::ConnectionInfo> infos = stateInfos();
    ASSERT_EQ(infos.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(infos[i].state, expected[i].state);
        EXPECT_EQ(infos[i].connectionId, expected[i].id);
        EXPECT_EQ(infos[i].manualDisconnection, expected[i].manual);
        EXPECT_EQ(infos[i].cancelled, expected[i].cancelled);
        EXPECT_EQ(infos[i].error.has_value(), expected[i].errorCode.has_value());
        if (infos[i].error && expected[i].errorCode) {
            EXPECT_EQ(infos[i].error->code, *expected[i].errorCode);
        }
    }
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // An unknown code gets the catalogue's generic entry.
    EXPECT_EQ(infos.back().error->title, QStringLiteral("Cannot Connect"));
    EXPECT_EQ(defaults->integer(countKey), 1) << "only the user's disconnection counts";

    const auto failure = notifications.named(QString::fromLatin1(Keel::VPNStateNotification)).back();
    EXPECT_EQ(failure.userInfo.value(QStringLiteral("error_code")), QStringLiteral("4242"));
    EXPECT_EQ(failure.userInfo.value(QStringLiteral("connection_id")), third);
    EXPECT_EQ(failure.userInfo.value(QStringLiteral("selected_location")), QStringLiteral("Sweden"));
    EXPECT_EQ(tracking->count(QStringLiteral("app_utc")), 1);
    EXPECT_EQ(tracking->count(QStringLiteral("app_disconnected")), 1);
    EXPECT_EQ(tracking->count(QStringLiteral("app_cancelled")), 1);
}

TEST_F(StateListenerTest, AConnectionPutsItsLocationFirstInTheRecents) {
    const Keel keel = setUpKeel();
    PreservedPreferences preferences = preservedPreferences();
    PreservedPreferences::ServerList recents;
    for (int i = 0; i < 10; ++i)
        recents.append(countryRow(QStringLiteral("C%1").arg(i), QStringLiteral("Country %1").arg(i)));
    recents.insert(4, countryRow(QStringLiteral("DE"), QStringLiteral("Germany")));
    preferences.setRecents(recents);
    preferences.setFavorites({countryRow(QStringLiteral("DE"), QStringLiteral("Germany")),
                              countryRow(QStringLiteral("C0"), QStringLiteral("Country 0"))});
    notifications.clear();

    connectGermany(keel);

    const PreservedPreferences::ServerList stored = preferences.recents();
    QStringList ids;
    for (const auto& row : stored)
        ids.append(row->id);
    EXPECT_EQ(ids, (QStringList{"DE", "C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"}));
    EXPECT_TRUE(stored[0]->favorite);
    EXPECT_TRUE(stored[1]->favorite);
    EXPECT_FALSE(stored[2]->favorite);
    EXPECT_EQ(notifications.named(QString::fromLatin1(KeelDataFetcher::RecentsUpdatedNotification)).size(),
              1u);

    const auto toAdd = StoredValues(*defaults).codable<ServerPtr>(
        QString::fromLatin1(AppPreferences::ServerToAddInRecentKey));
    ASSERT_TRUE(toAdd);
    EXPECT_EQ(toAdd->id, QStringLiteral("DE"));
    EXPECT_TRUE(toAdd->favorite);

    const auto properties =
        defaults->dictionary(QString::fromLatin1(AppPreferences::MixpanelConnectedPropertiesKey));
    ASSERT_TRUE(properties.has_value());
    EXPECT_EQ(properties->value(QStringLiteral("selected_location")), QStringLiteral("Germany"));
    EXPECT_EQ(properties->value(QStringLiteral("dialed_protocol_name")), QStringLiteral("IKEV"));
    EXPECT_EQ(properties->value(QStringLiteral("server_ip")), QStringLiteral("198.18.1.39"));
    EXPECT_EQ(properties->value(QStringLiteral("connection_id")), connectionId());
}

TEST_F(StateListenerTest, ATunnelThatCannotBrowseIsReported) {
    const Keel keel = setUpKeel();
    sdk->simulation().setBrowseFailure(true);
    connectGermany(keel);

    EXPECT_EQ(states(), (QList<S>{S::Connecting, S::UnableToBrowse}));
    const auto utb = tracking->last(QStringLiteral("app_utb"));
    ASSERT_TRUE(utb.has_value());
    EXPECT_EQ(utb->value(QStringLiteral("last_connected_server_code")), QStringLiteral("DE"));
}

TEST_F(StateListenerTest, AReassertingTunnelIsRedialingWithItsError) {
    const Keel keel = setUpKeel();
    connectGermany(keel);
    sdk->simulation().dropConnection(true, KeelErrorCode::ConnectionLost);
    advance(1200ms);

    const std::vector<Keel::ConnectionInfo> infos = stateInfos();
    ASSERT_EQ(states(), (QList<S>{S::Connecting, S::Connected, S::Redialing, S::Connected}));
    ASSERT_TRUE(infos[2].error.has_value());
    EXPECT_EQ(infos[2].error->code, KeelErrorCode::ConnectionLost);
    const auto redialing = notifications.named(QString::fromLatin1(Keel::VPNStateNotification))[2];
    EXPECT_EQ(redialing.userInfo.value(QStringLiteral("error_code")),
              QString::number(KeelErrorCode::ConnectionLost));
}

// A dropped tunnel is dialled again only when the user wants that and the
// network is there; a WireGuard tunnel behind the kill switch is left to the
// user.
TEST_F(StateListenerTest, ADroppedConnectionIsRedialledOnlyWhenWantedAndReachable) {
    struct Case {
        const char* name;
        bool autoReconnect;
        bool reachable;
        bool wireGuardWithKillSwitch;
        bool redials;
        S stateAfterDrop;
    };
    const Case cases[] = {
        {"on, reachable", true, true, false, true, S::Disconnected},
        {"on, unreachable", true, false, false, false, S::Disconnected},
        {"off, reachable", false, true, false, false, S::Disconnected},
        {"off, unreachable", false, false, false, false, S::Disconnected},
        {"WireGuard behind the kill switch", true, true, true, false, S::UnableToConnect},
    };
    const Keel keel = setUpKeel();
    PreservedPreferences preferences = preservedPreferences();
    appPreferences().setWgSystemExtensionStatus(SystemExtensionStatus::activated);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.setAutoReconnectOnConnectionDrop(c.autoReconnect);
        preferences.setEnableIKS(c.wireGuardWithKillSwitch);
        preferences.setAutomaticProtocol(!c.wireGuardWithKillSwitch);
        if (c.wireGuardWithKillSwitch)
            preferences.setSelectedProtocol(VPNProtocol::WireGuard);
        reachability.current = ReachabilityStatus::Reachable;
        connectGermany(keel);
        ASSERT_EQ(states().back(), S::Connected);
        reachability.current = c.reachable ? ReachabilityStatus::Reachable : ReachabilityStatus::NotReachable;
        const QString idBefore = connectionId();
        const int reconnectsBefore = sdkCalls(QStringLiteral("reconnect"));
        notifications.clear();
        helper->requests.clear();

        sdk->simulation().dropConnection(false);
        run();

        const std::vector<Keel::ConnectionInfo> infos = stateInfos();
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(infos.front().state, c.stateAfterDrop);
        EXPECT_FALSE(infos.front().manualDisconnection);
        EXPECT_EQ(infos.front().connectionId, idBefore);
        if (c.wireGuardWithKillSwitch) {
            ASSERT_TRUE(infos.front().error.has_value());
            EXPECT_EQ(infos.front().error->code, AppError::KillSwitchCode);
            EXPECT_EQ(infos.front().error->action, QStringLiteral("show-advance-screen"));
        }
        EXPECT_EQ(sdkCalls(QStringLiteral("reconnect")) - reconnectsBefore, c.redials ? 1 : 0);
        EXPECT_EQ(connectionId() != idBefore, c.redials);
        EXPECT_EQ(states().size(), c.redials ? 2 : 1) << "a re-dial starts at once";
        EXPECT_TRUE(helper->requests.empty()) << "the kill switch stays up after a drop";

        manager->disconnectVPN();
        advance(1600ms);
        manager->disconnectVPN();
        advance(400ms);
    }
}

TEST_F(StateListenerTest, AUserDisconnectionReleasesTheKillSwitchOnlyWhenItIsOn) {
    const Keel keel = setUpKeel();
    PreservedPreferences preferences = preservedPreferences();
    preferences.setAutoReconnectOnConnectionDrop(true);
    for (bool killSwitch : {true, false}) {
        SCOPED_TRACE(killSwitch ? "kill switch on" : "kill switch off");
        preferences.setEnableIKS(killSwitch);
        connectGermany(keel);
        helper->requests.clear();
        const int reconnectsBefore = sdkCalls(QStringLiteral("reconnect"));

        manager->disconnectVPN();
        advance(400ms);

        EXPECT_EQ(helper->commands(),
                  killSwitch ? QStringList{QStringLiteral("disableFirewall")} : QStringList());
        EXPECT_EQ(sdkCalls(QStringLiteral("reconnect")), reconnectsBefore)
            << "a user disconnection is never re-dialled";
        EXPECT_TRUE(stateInfos().back().manualDisconnection);
    }
}

// The SDK may call back on a thread of its own: the state is posted right
// there (screens hop themselves), while the error catalogue, which lives on
// the main thread, is read there.
TEST_F(StateListenerTest, PostsOnTheSdksThreadAndReadsTheCatalogueOnTheMainThread) {
    Keel::Environment environment;
    environment.center = &center;
    environment.clock = &clock;
    QThread* lookupThread = nullptr;
    environment.findError = [&lookupThread](std::optional<qint64> code) {
        lookupThread = QThread::currentThread();
        return AppError::defaultConnectionError(code.value_or(AppError::UnknownCode));
    };
    StateListener listener(manager, appPreferences(), preservedPreferences(), eventTracker(), &reachability,
                           environment);
    QThread* postThread = nullptr;
    const auto observation =
        center.addObserver(QString::fromLatin1(Keel::VPNStateNotification),
                           [&postThread](const Notification&) { postThread = QThread::currentThread(); });

    SerialQueue sdkThread(QStringLiteral("sdk.callbacks"));
    std::atomic<bool> done = false;
    sdkThread.async([&]() {
        listener.keelStateChanged(KeelSDKState::Failed, KeelStateReason::Failure, 4242);
        done = true;
    });
    ASSERT_TRUE(waitUntil([&done] { return done.load(); }));

    EXPECT_EQ(lookupThread, QThread::currentThread());
    ASSERT_NE(postThread, nullptr);
    EXPECT_NE(postThread, QThread::currentThread());
    ASSERT_EQ(stateInfos().size(), 1u);
    EXPECT_EQ(stateInfos().front().error->code, 4242);
}
