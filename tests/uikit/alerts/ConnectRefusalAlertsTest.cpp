// Every refused connect reaches the user through one mapping from its code to
// an alert, whether or not the road that connected gave a completion.
#include "AlertFixture.h"
#include "ConnectRefusalAlerts.h"
#include "EngineError.h"
#include "KeelConnectionInfo.h"
#include "L10n.h"

#include <QCoreApplication>

#include "EnglishText.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

KeelConnectRequest germany() {
    KeelConnectRequest request;
    request.server = AlertFixture::server("Germany");
    request.connectVia = KeelTypes::ConnectVia::Country;
    request.selectedInterface = KeelTypes::SelectedInterface::List;
    request.screen = KeelTypes::SelectedInterfaceScreen::Location;
    return request;
}

// The refusal as the engine hands it to the request's completion.
void refuse(const KeelConnectRequest& request, int code, const QString& text = QStringLiteral("refused")) {
    request.completion(EngineError{QStringLiteral("Connection"), code, text});
    QCoreApplication::processEvents();
}

} // namespace

TEST(ConnectRefusalAlertsTest, EveryCodeShowsItsAlertWithOrWithoutTheCallersCompletion) {
    struct Case {
        int code;
        QString description;
        QString title;
    };
    const Case cases[] = {
        {-1001, "Please disconnect first.", K("coc.alert.title")},
        {-1002, "Same server, please disconnect first", K("coc.same.location.alert.title")},
        {-1000, K("no.internet"), K("no.internet")},
        {998, "No Subscription", K("alert.title.error")},
        {999, "password changed", K("alert.password.changed.title")},
        {701, "expired", K("user.expire.popup.title")},
        {533, "disabled", K("user.disable.popup.title")},
        {1111, "Selected protocol not supported", K("alert.dedicated.protocol.not.supported.title")},
        {1212, "Hosts not Found", "Hosts not Found"},
        {5129, "The tunnel could not be started", "The tunnel could not be started"},
    };
    for (const Case& c : cases) {
        for (const bool callerCompletion : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.code << (callerCompletion ? " with" : " without")
                                            << " a completion of the caller");
            AlertFixture f;
            f.signIn();
            int callerCalls = 0;
            KeelConnectRequest request = germany();
            if (callerCompletion)
                request.completion = [&callerCalls](std::optional<EngineError>) { ++callerCalls; };
            ConnectRefusalAlerts(f.environment(), f.presenter).attach(request, AppScreen::Locations);
            refuse(request, c.code, c.description);
            ASSERT_EQ(f.presenter->shown.size(), 1u) << "a refusal is never silent";
            EXPECT_EQ(f.presenter->shown.back().title, c.title);
            EXPECT_EQ(callerCalls, callerCompletion ? 1 : 0);
            // The recording presenter keeps the alerts, whose answers hold
            // the mapping that holds the presenter.
            f.presenter->shown.clear();
        }
    }
}

TEST(ConnectRefusalAlertsTest, AcceptedDialsAndCodesTheCallerHandlesShowNothing) {
    AlertFixture f;
    KeelConnectRequest request = germany();
    std::vector<int> seen;
    request.completion = [&seen](std::optional<EngineError> error) { seen.push_back(error ? error->code : 0); };
    ConnectRefusalAlerts(f.environment(), f.presenter)
        .attach(request, AppScreen::Dashboard,
                [](const EngineError& error) { return error.code == EngineError::DisconnectFirstCode; });

    request.completion(std::nullopt);
    refuse(request, EngineError::DisconnectFirstCode);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.presenter->shown.empty());
    EXPECT_EQ(seen, (std::vector<int>{0, -1001})) << "the caller keeps its own road";

    refuse(request, EngineError::SameServerCode);
    EXPECT_EQ(f.presenter->shown.size(), 1u) << "codes the caller does not handle still show";
}

TEST(ConnectRefusalAlertsTest, ConnectingOverAConnectionWaitsForTheTunnelAndKeepsTheMapping) {
    AlertFixture f;
    f.engine->status = AlertEngine::StatusConnected;
    KeelConnectRequest request = germany();
    ConnectRefusalAlerts(f.environment(), f.presenter).attach(request, AppScreen::Locations);
    refuse(request, EngineError::DisconnectFirstCode);
    ASSERT_EQ(f.presenter->shown.size(), 1u);

    f.presenter->answer(AlertDescription::FirstButton);
    EXPECT_TRUE(f.log->contains(QStringLiteral("engine disconnect")));
    EXPECT_TRUE(f.log->filter(QStringLiteral("engine connect")).isEmpty()) << "not over the live tunnel";

    f.engine->status = 1;
    f.postState(KeelConnectionState::Disconnected);
    f.clock.advance(0ms);
    EXPECT_EQ(f.log->filter(QStringLiteral("engine connect")),
              QStringList{QStringLiteral("engine connect Germany via=Country screen=Location by=User "
                                         "interface=List check=yes")});
    f.presenter->shown.clear();
}

TEST(ConnectRefusalAlertsTest, KindsByCode) {
    using Kind = ConnectRefusalAlerts::Kind;
    const std::pair<int, Kind> cases[] = {
        {-1001, Kind::ConnectionOverConnection}, {-1002, Kind::SameLocation}, {998, Kind::NoSubscription},
        {999, Kind::PasswordChanged},           {701, Kind::AccountExpired},  {533, Kind::AccountDisabled},
        {1111, Kind::DedicatedProtocol},        {-1000, Kind::Error},         {1212, Kind::Error},
        {5043, Kind::Error},                    {0, Kind::Error},
    };
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(ConnectRefusalAlerts::kindFor(code), kind) << code;
}
