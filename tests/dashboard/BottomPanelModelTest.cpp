// Which card the dashboard's bottom panel asks for, with a presenter that
// records and finishes dismissals when the test says so.
#include <BottomPanelModel.h>
#include <Keel.h>
#include <PreservedPreferences.h>

#include <gtest/gtest.h>

namespace {

using State = KeelConnectionState;

class BottomPanelModelTest : public ::testing::Test {
protected:
    std::unique_ptr<BottomPanelModel> make() {
        BottomPanelModel::Presenter presenter;
        presenter.present = [this](DashboardCard card) {
            presented.push_back(card);
            shown = card;
        };
        presenter.isPresenting = [this] { return shown.has_value(); };
        presenter.dismissAll = [this] {
            if (shown)
                ++dismissals;
            leaving = shown.has_value();
            shown.reset();
        };
        BottomPanelModel::Dependencies dependencies;
        dependencies.vpnStatus = [this] { return status; };
        dependencies.hasRecent = [this] { return hasRecent; };
        dependencies.center = &center;
        return std::make_unique<BottomPanelModel>(std::move(presenter), std::move(dependencies));
    }

    // The slide-out ended.
    void finishDismissal(BottomPanelModel& model) {
        leaving = false;
        model.cardDidDismiss();
    }

    void post(State state, std::optional<QString> id) {
        KeelConnectionInfo info;
        info.state = state;
        info.connectionId = std::move(id);
        center.post(QString::fromLatin1(Keel::VPNStateNotification), info);
    }

    NotificationCenter center;
    int status = 0;
    bool hasRecent = false;
    std::vector<DashboardCard> presented;
    std::optional<DashboardCard> shown;
    bool leaving = false;
    int dismissals = 0;
};

TEST_F(BottomPanelModelTest, TheFirstDecisionFollowsTheSdkAndTheRecents) {
    struct Case {
        const char* name;
        int status;
        bool hasRecent;
        std::optional<DashboardCard> card;
    };
    const Case cases[] = {
        {"connecting", 2, true, DashboardCard::Cancel},
        {"connected", 3, true, std::nullopt},
        {"idle with a recent connection", 0, true, DashboardCard::Recent},
        {"idle, never connected", 0, false, DashboardCard::First},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presented.clear();
        shown.reset();
        status = c.status;
        hasRecent = c.hasRecent;
        make()->load();
        EXPECT_EQ(shown, c.card);
    }
}

TEST_F(BottomPanelModelTest, TheCancelCardIsAskedForOncePerAttempt) {
    auto model = make();
    post(State::Connecting, QStringLiteral("a"));
    post(State::Redialing, QStringLiteral("a"));
    post(State::Disconnecting, QStringLiteral("a"));
    EXPECT_EQ(presented, std::vector<DashboardCard>{DashboardCard::Cancel});
    EXPECT_EQ(dismissals, 0);
    // A new attempt asks again: the old card leaves first.
    post(State::Connecting, QStringLiteral("b"));
    EXPECT_EQ(dismissals, 1);
    finishDismissal(*model);
    EXPECT_EQ(presented.back(), DashboardCard::Cancel);
    EXPECT_EQ(presented.size(), 2u);
}

TEST_F(BottomPanelModelTest, EndStatesReplaceTheCancelCard) {
    struct Case {
        const char* name;
        State state;
        bool hasRecent;
        std::optional<DashboardCard> after;
    };
    const Case cases[] = {
        {"connected", State::Connected, true, std::nullopt},
        {"unable to browse", State::UnableToBrowse, true, std::nullopt},
        {"disconnected with a recent", State::Disconnected, true, DashboardCard::Recent},
        {"failed, never connected", State::UnableToConnect, false, DashboardCard::First},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presented.clear();
        shown.reset();
        hasRecent = c.hasRecent;
        auto model = make();
        post(State::Connecting, QStringLiteral("a"));
        ASSERT_EQ(shown, DashboardCard::Cancel);
        post(c.state, QStringLiteral("a"));
        EXPECT_FALSE(shown.has_value()) << "two cards never show together";
        finishDismissal(*model);
        EXPECT_EQ(shown, c.after);
    }
}

// A card asked for while another is leaving used to be dropped for the
// SDK's status; it is shown once the old card is gone.
TEST_F(BottomPanelModelTest, ACardAskedForDuringADismissalIsShownAfterIt) {
    hasRecent = true;
    auto model = make();
    model->load();
    ASSERT_EQ(shown, DashboardCard::Recent);
    center.post(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification));
    EXPECT_FALSE(shown.has_value());
    finishDismissal(*model);
    EXPECT_EQ(shown, DashboardCard::First);
    // Asked for None meanwhile: nothing comes back.
    model->show(DashboardCard::None);
    finishDismissal(*model);
    EXPECT_FALSE(shown.has_value());
}

TEST_F(BottomPanelModelTest, SdkInitialisedWhileConnectedRemovesTheCard) {
    auto model = make();
    model->load();
    ASSERT_TRUE(shown.has_value());
    status = 0;
    center.post(QString::fromLatin1(Keel::SDKInitializedNotification));
    EXPECT_TRUE(shown.has_value());
    status = 3;
    center.post(QString::fromLatin1(Keel::SDKInitializedNotification));
    EXPECT_FALSE(shown.has_value());
}

TEST(DashboardCardTest, IdentifiersRoundTripAndOtherTextsGiveNone) {
    for (DashboardCard card : {DashboardCard::First, DashboardCard::Recent, DashboardCard::Cancel, DashboardCard::None})
        EXPECT_EQ(dashboardCardFromIdentifier(dashboardCardIdentifier(card)), card);
    EXPECT_EQ(dashboardCardIdentifier(DashboardCard::Recent), QStringLiteral("segueRecent"));
    EXPECT_FALSE(dashboardCardFromIdentifier(QStringLiteral("segueRecentX")).has_value());
    EXPECT_FALSE(dashboardCardFromIdentifier(QStringLiteral("none")).has_value());
}

} // namespace
