#include "QuitController.h"

#include <KeelVPNStatus.h>
#include <L10n.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace {

// The controller over recorded steps: what it asked, in which order it
// tidied up, and the tunnel's wait held open until the test lets it end.
class QuitControllerTest : public ::testing::Test {
public:
    QuitController& make() {
        QuitController::Dependencies deps;
        deps.vpnStatus = [this] { return status; };
        deps.relaunching = [this] { return relaunching; };
        deps.ask = [this](AlertDescription alert) {
            ++questions;
            question = std::move(alert);
        };
        deps.disconnectAndAwait = [this](std::function<void()> whenDown) {
            steps.append(QStringLiteral("disconnect"));
            tunnelDown = std::move(whenDown);
        };
        deps.willTerminate = [this] { steps.append(QStringLiteral("willTerminate")); };
        deps.saveStores = [this] { steps.append(QStringLiteral("saveStores")); };
        deps.exit = [this] { steps.append(QStringLiteral("exit")); };
        controller = std::make_unique<QuitController>(std::move(deps));
        return *controller;
    }

    const QStringList quitSteps{QStringLiteral("willTerminate"), QStringLiteral("saveStores"),
                                QStringLiteral("exit")};

    int status = KeelVPNStatus::Disconnected;
    bool relaunching = false;
    int questions = 0;
    std::optional<AlertDescription> question;
    std::function<void()> tunnelDown;
    QStringList steps;
    std::unique_ptr<QuitController> controller;
};

struct AtOnceCase {
    const char* name;
    int status;
    bool relaunching;
};

void PrintTo(const AtOnceCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitAtOnceTest : public QuitControllerTest, public ::testing::WithParamInterface<AtOnceCase> {};

TEST_P(QuitAtOnceTest, QuitsWithoutAskingWhenNoTunnelIsUpOrARelaunchRuns) {
    status = GetParam().status;
    relaunching = GetParam().relaunching;
    make().requestQuit();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(steps, quitSteps);
    EXPECT_EQ(controller->state(), QuitController::State::Quitting);
}

INSTANTIATE_TEST_SUITE_P(
    Quit, QuitAtOnceTest,
    ::testing::Values(AtOnceCase{"Disconnected", KeelVPNStatus::Disconnected, false},
                      AtOnceCase{"Invalid", KeelVPNStatus::Invalid, false},
                      AtOnceCase{"Disconnecting", KeelVPNStatus::Disconnecting, false},
                      AtOnceCase{"RelaunchWhileConnected", KeelVPNStatus::Connected, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    int status;
    int answer;
    bool disconnects;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitAnswerTest : public QuitControllerTest, public ::testing::WithParamInterface<AnswerCase> {};

// Only "yes" quits; "no", a dismissed sheet or any other answer keeps the
// application and the tunnel (an unknown answer used to leave the quit
// pending for ever).
TEST_P(QuitAnswerTest, AsksWhileTheTunnelIsUpAndOnlyYesDisconnects) {
    const AnswerCase& c = GetParam();
    status = c.status;
    make().requestQuit();
    ASSERT_EQ(questions, 1);
    EXPECT_EQ(question->title, L10n::text("app.quit"));
    EXPECT_EQ(question->message, L10n::text("vpn.disconnect.on.quit"));
    EXPECT_EQ(question->buttons, (QStringList{L10n::text("yes"), L10n::text("no")}));
    EXPECT_EQ(controller->state(), QuitController::State::Asking);

    question->respond(c.answer);
    if (c.disconnects) {
        EXPECT_EQ(steps, QStringList{QStringLiteral("disconnect")});
        EXPECT_EQ(controller->state(), QuitController::State::WaitingForTunnel);
    } else {
        EXPECT_TRUE(steps.isEmpty());
        EXPECT_EQ(controller->state(), QuitController::State::Running);
        // The next quit asks again.
        controller->requestQuit();
        EXPECT_EQ(questions, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitAnswerTest,
    ::testing::Values(AnswerCase{"ConnectedYes", KeelVPNStatus::Connected, AlertDescription::FirstButton, true},
                      AnswerCase{"ConnectingYes", KeelVPNStatus::Connecting, AlertDescription::FirstButton, true},
                      AnswerCase{"No", KeelVPNStatus::Connected, AlertDescription::SecondButton, false},
                      AnswerCase{"ThirdButton", KeelVPNStatus::Connected, AlertDescription::ThirdButton, false},
                      AnswerCase{"Dismissed", KeelVPNStatus::Connected, AlertDescription::Stopped, false},
                      AnswerCase{"Unknown", KeelVPNStatus::Connected, 42, false}),
    [](const auto& info) { return std::string(info.param.name); });

// After "yes" nothing ends before the tunnel is down and the kill switch is
// released; then the tidy-up runs, the stores are saved last, and the loop
// ends.
TEST_F(QuitControllerTest, YesQuitsOnlyOnceTheTunnelIsDown) {
    status = KeelVPNStatus::Connected;
    make().requestQuit();
    question->respond(AlertDescription::FirstButton);
    ASSERT_TRUE(tunnelDown);
    EXPECT_EQ(steps, QStringList{QStringLiteral("disconnect")});
    tunnelDown();
    EXPECT_EQ(steps, QStringList{QStringLiteral("disconnect")} + quitSteps);
}

TEST_F(QuitControllerTest, ASecondRequestWhileOneIsUnderWayChangesNothing) {
    status = KeelVPNStatus::Connected;
    make().requestQuit();
    controller->requestQuit();
    EXPECT_EQ(questions, 1);
    question->respond(AlertDescription::FirstButton);
    controller->requestQuit();
    tunnelDown();
    controller->requestQuit();
    controller->quitNow();
    EXPECT_EQ(steps.count(QStringLiteral("exit")), 1);
}

TEST_F(QuitControllerTest, QuitNowAsksNothingEvenWhileConnected) {
    status = KeelVPNStatus::Connected;
    make().quitNow();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(steps, quitSteps);
}

TEST_F(QuitControllerTest, AnAnswerAfterTheControllerIsGoneIsIgnored) {
    status = KeelVPNStatus::Connected;
    make().requestQuit();
    AlertDescription alert = std::move(*question);
    controller.reset();
    alert.respond(AlertDescription::FirstButton);
    EXPECT_TRUE(steps.isEmpty());
}

} // namespace
