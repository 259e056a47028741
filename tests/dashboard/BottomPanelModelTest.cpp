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
    std::vector<DashboardCard> presented;
    std::optional<DashboardCard> shown;
    bool leaving = false;
    int dismissals = 0;
};

// The first-use and recent cards used to be chosen whenever the panel went
// idle, behind the hidden panel, and only slid out at the next connect: no
// card shows disconnected or after a failure, whatever the recents hold.
TEST_F(BottomPanelModelTest, TheFirstDecisionShowsOnlyTheCancelCardWhileDialling) {
    struct Case {
        const char* name;
        int status;
        std::optional<DashboardCard> card;
    };
    const Case cases[] = {
        {"connecting", 2, DashboardCard::Cancel},
        {"connected", 3, std::nullopt},
        {"disconnected", 0, std::nullopt},
        {"failed", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presented.clear();
        shown.reset();
        status = c.status;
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

TEST_F(BottomPanelModelTest, EndStatesRemoveTheCardAndShowNoOther) {
    const State ends[] = {State::Connected, State::UnableToBrowse, State::Disconnected,
                          State::UnableToConnect};
    for (const State end : ends) {
        SCOPED_TRACE(keelConnectionStateName(end).toStdString());
        presented.clear();
        shown.reset();
        auto model = make();
        post(State::Connecting, QStringLiteral("a"));
        ASSERT_EQ(shown, DashboardCard::Cancel);
        post(end, QStringLiteral("a"));
        EXPECT_FALSE(shown.has_value());
        finishDismissal(*model);
        EXPECT_FALSE(shown.has_value()) << "no first-use or recent card after the attempt";
        EXPECT_EQ(presented, std::vector<DashboardCard>{DashboardCard::Cancel});
    }
}

// The first-use card comes only from a refresh of the preferences, and
// only while no connection is dialled or up.
TEST_F(BottomPanelModelTest, TheFirstUseCardComesOnlyFromARefresh) {
    struct Case {
        const char* name;
        int status;
        std::optional<DashboardCard> card;
    };
    const Case cases[] = {
        {"disconnected", 0, DashboardCard::First},
        {"connecting", 2, std::nullopt},
        {"connected", 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presented.clear();
        shown.reset();
        status = c.status;
        auto model = make();
        center.post(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification));
        EXPECT_EQ(shown, c.card);
    }
}

// A card asked for while another is leaving used to be dropped for the
// SDK's status; it is shown once the old card is gone.
TEST_F(BottomPanelModelTest, ACardAskedForDuringADismissalIsShownAfterIt) {
    auto model = make();
    post(State::Connecting, QStringLiteral("a"));
    ASSERT_EQ(shown, DashboardCard::Cancel);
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
    post(State::Connecting, QStringLiteral("a"));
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
