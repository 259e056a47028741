// The rating flow and the refer-a-friend strip without widgets: when a
// rating is due, what follows a thumbs-up, the star's reactions, the rating
// view's steps, and when the strip shows.
#include "EngineTest.h"

#include <AlertPresenting.h>
#include <AppMainTab.h>
#include <DashboardFeedbackViewModel.h>
#include <FeedbackContainerModel.h>
#include <KeelNotifications.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <ReferAFriendMessageModel.h>
#include <ScreenNotificationNames.h>
#include <ShellNavigation.h>

#include <variant>

using namespace std::chrono_literals;
using FeedbackType = ConnectionModel::Feedback::FeedbackType;
using FollowUp = DashboardFeedbackModel::PositiveFollowUp;

namespace {

const QString kRated = QString::fromLatin1(AppPreferences::LastFeedbackConnectionIdKey);
const QString kCurrent = QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey);

class KeptPrompts : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}
    std::vector<AlertDescription> shown;
};

class FeedbackModelsTest : public EngineTest {
protected:
    FeedbackModelsTest() { signIn(); }

    void setIds(std::optional<QString> rated, std::optional<QString> current) {
        defaults->set(kRated, rated ? QVariant(*rated) : QVariant());
        defaults->set(kCurrent, current ? QVariant(*current) : QVariant());
    }

    DashboardFeedbackModel feedbackModel() {
        return DashboardFeedbackModel(keel(), appPreferences(), preservedPreferences(), eventTracker(), user(), clock);
    }

    FeedbackContainerModel::Dependencies containerDependencies() {
        FeedbackContainerModel::Dependencies d;
        d.center = &center;
        d.clock = &clock;
        d.appPreferences = [this] { return appPreferences(); };
        d.preference = [this] { return preservedPreferences(); };
        d.vpnStatus = [this] { return vpnStatus; };
        return d;
    }

    void postState(KeelConnectionState state) {
        KeelConnectionInfo info;
        info.state = state;
        center.post(QString::fromLatin1(Keel::VPNStateNotification), info);
    }

    QStringList postedNames() const {
        QStringList names;
        for (const Notification& n : posted)
            names.append(n.name);
        return names;
    }

    void record(const char* name) {
        observations.push_back(center.addObserver(QString::fromLatin1(name), [this](const Notification& n) { posted.push_back(n); }));
    }

    int vpnStatus = KeelVPNStatus::Disconnected;
    std::vector<Notification> posted;
    std::vector<NotificationCenter::Observation> observations;
};

TEST_F(FeedbackModelsTest, ARatingIsDueWhileTheConnectionIdsDiffer) {
    struct Case {
        std::optional<QString> rated, current;
        bool due;
    };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, false},
        {std::nullopt, QStringLiteral("c1"), true},
        {QStringLiteral("c1"), std::nullopt, true},
        {QStringLiteral("c1"), QStringLiteral("c1"), false},
        {QStringLiteral("c1"), QStringLiteral("c2"), true},
    };
    for (const Case& c : cases) {
        setIds(c.rated, c.current);
        const std::string name = c.rated.value_or("-").toStdString() + "/" + c.current.value_or("-").toStdString();
        EXPECT_EQ(FeedbackContainerModel::isFeedbackDue(*defaults), c.due) << name;
        EXPECT_EQ(feedbackModel().shouldAskForFeedback(), c.due) << name;
    }
}

TEST_F(FeedbackModelsTest, AThumbsUpLeadsToTheStoreRatingTheReferralOrNothing) {
    // The manual clock starts on 2023-11-14.
    struct Case {
        const char* name;
        std::optional<QString> signUp;
        bool ratedOnStore, referred;
        FollowUp next;
    };
    const std::vector<Case> cases{
        {"settled, never rated", QStringLiteral("2020-01-01"), false, false, FollowUp::RateOnStore},
        {"settled, rated on the store", QStringLiteral("2020-01-01"), true, false, FollowUp::ReferAFriend},
        {"settled, both done", QStringLiteral("2020-01-01"), true, true, FollowUp::Nothing},
        {"four weeks ago", QStringLiteral("2023-10-16"), false, false, FollowUp::Nothing},
        {"exactly five weeks ago", QStringLiteral("2023-10-09"), false, false, FollowUp::RateOnStore},
        {"five weeks ahead", QStringLiteral("2023-12-20"), false, false, FollowUp::RateOnStore},
        {"two weeks ahead", QStringLiteral("2023-11-28"), false, false, FollowUp::Nothing},
        {"no date", std::nullopt, false, false, FollowUp::Nothing},
        {"not a date", QStringLiteral("01/02/2020"), false, false, FollowUp::Nothing},
    };
    for (const Case& c : cases) {
        User account = user();
        account.setSignUpDate(c.signUp);
        PreservedPreferences preferences = preservedPreferences();
        preferences.setRatedOnStore(c.ratedOnStore);
        preferences.setReferredAFriend(c.referred);
        setIds(std::nullopt, QStringLiteral("c7"));
        EXPECT_EQ(feedbackModel().recordPositiveRating(), c.next) << c.name;
        EXPECT_EQ(defaults->string(kRated), QStringLiteral("c7")) << c.name;
        EXPECT_EQ(tracking->last(QStringLiteral("app_rate_session")).value_or(QVariantMap()).value(QStringLiteral("rating")),
                  QStringLiteral("good"))
            << c.name;
    }
}

TEST_F(FeedbackModelsTest, AThumbsUpWithoutAConnectionIdForgetsTheRatedOne) {
    setIds(QStringLiteral("old"), std::nullopt);
    feedbackModel().recordPositiveRating();
    EXPECT_FALSE(defaults->contains(kRated));
    EXPECT_FALSE(feedbackModel().shouldAskForFeedback());
}

TEST_F(FeedbackModelsTest, TheRatingEventsLayTheirOwnValuesOverTheConnectionsProperties) {
    defaults->set(QString::fromLatin1(AppPreferences::MixpanelConnectedPropertiesKey),
                  QVariantMap{{QStringLiteral("country"), QStringLiteral("DE")}, {QStringLiteral("type"), QStringLiteral("stale")}});
    feedbackModel().trackPromptShown(FeedbackType::DO);
    feedbackModel().trackRating(RatingChoice::Bad, FeedbackType::Rating);
    const QVariantMap prompt = tracking->last(QStringLiteral("app_view_session_prompt")).value_or(QVariantMap());
    EXPECT_EQ(prompt.value(QStringLiteral("country")), QStringLiteral("DE"));
    EXPECT_EQ(prompt.value(QStringLiteral("type")), QStringLiteral("DO"));
    EXPECT_EQ(prompt.value(QStringLiteral("prompt-type")), QStringLiteral("in-session"));
    const QVariantMap rating = tracking->last(QStringLiteral("app_rate_session")).value_or(QVariantMap());
    EXPECT_EQ(rating.value(QStringLiteral("type")), QStringLiteral("rating"));
    EXPECT_EQ(rating.value(QStringLiteral("rating")), QStringLiteral("bad"));
    EXPECT_EQ(rating.value(QStringLiteral("server_ip")), QString());
    EXPECT_EQ(rating.value(QStringLiteral("country")), QStringLiteral("DE"));
}

TEST_F(FeedbackModelsTest, TheStarFollowsTheConnectionAndTheRatingsState) {
    // Each row starts from a fresh star with a rating due and no confirmed
    // outcome, then applies the steps.
    enum class Step { Connected, Disconnected, Connecting, SdkUpWhileConnected, SdkUpWhileDisconnected, Given, DetailOpen, DetailClosed, Click, Rated };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool hidden, presented;
        int presents, dismissals;
    };
    const std::vector<Case> cases{
        {"fresh", {}, true, false, 0, 0},
        {"connected opens the rating view", {Step::Connected}, false, true, 1, 0},
        {"connected again closes it", {Step::Connected, Step::Connected}, false, false, 1, 1},
        {"other states change nothing", {Step::Connecting}, true, false, 0, 0},
        {"disconnected dismisses and hides", {Step::Connected, Step::Disconnected}, true, false, 1, 1},
        {"sdk start while connected shows the star", {Step::SdkUpWhileConnected}, false, false, 0, 0},
        {"sdk start while disconnected changes nothing", {Step::SdkUpWhileDisconnected}, true, false, 0, 0},
        {"detail open dismisses", {Step::Connected, Step::DetailOpen}, false, false, 1, 1},
        {"detail closed leaves it open", {Step::Connected, Step::DetailClosed}, false, true, 1, 0},
        {"a click toggles", {Step::SdkUpWhileConnected, Step::Click}, false, true, 1, 0},
        {"clicks are ignored after a rating", {Step::SdkUpWhileConnected, Step::Given, Step::Click}, false, false, 0, 0},
        {"already rated: hidden, but the view still opens", {Step::Rated, Step::Connected}, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        setIds(std::nullopt, QStringLiteral("c1"));
        preservedPreferences().setDesiredOutcomeAchieved(false);
        FeedbackContainerModel model(containerDependencies());
        int presents = 0, dismissals = 0;
        QObject::connect(&model, &FeedbackContainerModel::presentRequested, [&] { ++presents; });
        QObject::connect(&model, &FeedbackContainerModel::dismissRequested, [&] { ++dismissals; });
        for (Step step : c.steps) {
            switch (step) {
            case Step::Connected: postState(KeelConnectionState::Connected); break;
            case Step::Disconnected: postState(KeelConnectionState::Disconnected); break;
            case Step::Connecting: postState(KeelConnectionState::Connecting); break;
            case Step::SdkUpWhileConnected:
            case Step::SdkUpWhileDisconnected:
                vpnStatus = step == Step::SdkUpWhileConnected ? KeelVPNStatus::Connected : KeelVPNStatus::Disconnected;
                center.post(QString::fromLatin1(KeelNotifications::SDKInitializedNotification));
                break;
            case Step::Given: center.post(QString::fromLatin1(ScreenNotificationNames::FeedbackRatingsGiven)); break;
            case Step::DetailOpen: center.post(QString::fromLatin1(ScreenNotificationNames::ConnectionDetailOpen), true); break;
            case Step::DetailClosed: center.post(QString::fromLatin1(ScreenNotificationNames::ConnectionDetailOpen), false); break;
            case Step::Click: model.buttonClicked(); break;
            case Step::Rated: setIds(QStringLiteral("c1"), QStringLiteral("c1")); break;
            }
        }
        EXPECT_EQ(model.hidden(), c.hidden) << c.name;
        EXPECT_EQ(model.isPresented(), c.presented) << c.name;
        EXPECT_EQ(presents, c.presents) << c.name;
        EXPECT_EQ(dismissals, c.dismissals) << c.name;
    }
}

TEST_F(FeedbackModelsTest, AfterARatingTheStarStaysThreeSecondsThenGoes) {
    setIds(std::nullopt, QStringLiteral("c1"));
    preservedPreferences().setDesiredOutcomeAchieved(true); // no opening by itself
    FeedbackContainerModel model(containerDependencies());
    postState(KeelConnectionState::Connected);
    ASSERT_FALSE(model.hidden());
    model.buttonClicked();
    ASSERT_TRUE(model.isPresented());
    center.post(QString::fromLatin1(ScreenNotificationNames::FeedbackRatingsGiven));
    EXPECT_FALSE(model.shouldInteract());
    model.buttonClicked();
    EXPECT_TRUE(model.isPresented()) << "clicks do nothing while the thanks show";
    advance(3100ms);
    EXPECT_FALSE(model.hidden());
    advance(100ms);
    EXPECT_TRUE(model.hidden());
    EXPECT_FALSE(model.isPresented());
    EXPECT_TRUE(model.shouldInteract());

    // A disconnect while the timer runs hides at once; the timer hides again.
    postState(KeelConnectionState::Connected);
    center.post(QString::fromLatin1(ScreenNotificationNames::FeedbackRatingsGiven));
    postState(KeelConnectionState::Disconnected);
    EXPECT_TRUE(model.hidden());
    advance(3200ms);
    EXPECT_TRUE(model.hidden());
    EXPECT_TRUE(model.shouldInteract());
}

class FeedbackViewModelTest : public FeedbackModelsTest {
protected:
    FeedbackViewModelTest() {
        record(ScreenNotificationNames::FeedbackRatingsShown);
        record(ScreenNotificationNames::FeedbackRatingsGiven);
    }

    std::unique_ptr<DashboardFeedbackViewModel> make() {
        DashboardFeedbackViewModel::Dependencies d;
        d.makeModel = [this] { return feedbackModel(); };
        d.center = &center;
        d.alerts = alerts;
        auto model = std::make_unique<DashboardFeedbackViewModel>(std::move(d));
        QObject::connect(model.get(), &DashboardFeedbackViewModel::ratingSheetRequested, [this] { ++sheets; });
        return model;
    }

    std::shared_ptr<KeptPrompts> alerts = std::make_shared<KeptPrompts>();
    int sheets = 0;
};

TEST_F(FeedbackViewModelTest, WithNoRatingDueOnlyTheThanksShow) {
    setIds(QStringLiteral("c1"), QStringLiteral("c1"));
    auto view = make();
    view->configure();
    EXPECT_FALSE(view->questionVisible());
    EXPECT_TRUE(view->greetingsVisible());
    EXPECT_EQ(tracking->count(QStringLiteral("app_view_session_prompt")), 0);
    EXPECT_TRUE(posted.empty());
}

TEST_F(FeedbackViewModelTest, AThumbsUpOnTheOutcomeQuestionSwitchesLaterQuestionsToARating) {
    setIds(std::nullopt, QStringLiteral("c1"));
    auto view = make();
    view->configure();
    EXPECT_TRUE(view->questionVisible());
    EXPECT_EQ(view->feedbackText(), L10n::text("connection.feedback.text.desired.outcome"));
    EXPECT_EQ(tracking->count(QStringLiteral("app_view_session_prompt")), 1);
    EXPECT_EQ(postedNames(), QStringList{QStringLiteral("FeedbackRatingsShown")});

    view->thumbsUp();
    EXPECT_TRUE(view->greetingsVisible());
    EXPECT_EQ(postedNames().last(), QStringLiteral("FeedbackRatingsGiven"));
    EXPECT_TRUE(preservedPreferences().desiredOutcomeAchieved());
    EXPECT_EQ(defaults->string(kRated), QStringLiteral("c1"));
    EXPECT_TRUE(alerts->shown.empty()) << "a new user is asked for nothing more";
    view->thumbsUp();
    EXPECT_EQ(tracking->count(QStringLiteral("app_rate_session")), 1) << "one rating per view";

    setIds(QStringLiteral("c1"), QStringLiteral("c2"));
    auto next = make();
    next->configure();
    EXPECT_EQ(next->feedbackText(), L10n::text("connection.feedback.text.rating"));
}

TEST_F(FeedbackViewModelTest, ASettledUsersThumbsUpAsksForAStoreRating) {
    user().setSignUpDate(QStringLiteral("2020-01-01"));
    setIds(std::nullopt, QStringLiteral("c1"));
    auto view = make();
    view->configure();
    view->thumbsUp();
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front().title, L10n::text("alert.rate.on.store.title"));
}

TEST_F(FeedbackViewModelTest, AThumbsDownRecordsBadThenRatesTheConnectionWhenTheSheetCloses) {
    setIds(std::nullopt, QStringLiteral("c1"));
    auto view = make();
    view->configure();
    view->thumbsDown();
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(tracking->last(QStringLiteral("app_rate_session")).value_or(QVariantMap()).value(QStringLiteral("rating")),
              QStringLiteral("bad"));
    EXPECT_FALSE(defaults->contains(kRated)) << "not rated while the sheet is open";
    EXPECT_FALSE(postedNames().contains(QStringLiteral("FeedbackRatingsGiven")));
    view->ratingSheetEnded();
    EXPECT_EQ(defaults->string(kRated), QStringLiteral("c1"));
    EXPECT_EQ(postedNames().last(), QStringLiteral("FeedbackRatingsGiven"));
    EXPECT_TRUE(view->greetingsVisible());
    EXPECT_FALSE(preservedPreferences().desiredOutcomeAchieved()) << "only a thumbs-up confirms an outcome";
}

// A sheet of reasons still open when the tunnel went down rated nothing (or
// the next connection): it rates the connection it was opened for, also
// when the rating view went with the disconnect.
TEST_F(FeedbackViewModelTest, TheSheetRatesTheConnectionItWasOpenedForAfterADisconnect) {
    struct Road {
        const char* name;
        std::optional<QString> currentWhenItCloses;
        bool viewGone;
    };
    const Road roads[] = {
        {"disconnected, view kept", std::nullopt, false},
        {"disconnected, view gone", std::nullopt, true},
        {"a new connection meanwhile", QStringLiteral("c2"), false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        setIds(std::nullopt, QStringLiteral("c1"));
        auto view = make();
        view->configure();
        view->thumbsDown();
        const std::function<void()> withoutView = view->sheetEndedWithoutView();
        setIds(std::nullopt, road.currentWhenItCloses);
        if (road.viewGone) {
            view.reset();
            withoutView();
        } else {
            view->ratingSheetEnded();
        }
        EXPECT_EQ(defaults->string(kRated), QStringLiteral("c1"));
    }
}

TEST_F(FeedbackModelsTest, TheReferStripHidesWhileConnectingAndWhileTheDetailIsOpen) {
    using S = KeelConnectionState;
    struct Case {
        const char* name;
        std::vector<std::variant<S, bool>> steps; // a state, or the detail panel open/closed
        bool hide;
    };
    const std::vector<Case> cases{
        {"at start", {}, false},
        {"connecting", {S::Connecting}, true},
        {"redialing after connecting keeps it hidden", {S::Connecting, S::Redialing}, true},
        {"connected shows it", {S::Connecting, S::Connected}, false},
        {"unable to connect shows it", {S::Connecting, S::UnableToConnect}, false},
        {"disconnecting changes nothing", {S::Connecting, S::Disconnecting}, true},
        {"detail open hides", {true}, true},
        {"detail closed shows", {true, false}, false},
        {"disconnected shows after detail open", {true, S::Disconnected}, false},
    };
    for (const Case& c : cases) {
        ReferAFriendMessageModel model(ReferAFriendMessageModel::Dependencies{&center, eventTracker()});
        for (const auto& step : c.steps) {
            if (const S* state = std::get_if<S>(&step))
                postState(*state);
            else
                center.post(QString::fromLatin1(ScreenNotificationNames::ConnectionDetailOpen), std::get<bool>(step));
        }
        EXPECT_EQ(model.hide(), c.hide) << c.name;
    }
}

TEST_F(FeedbackModelsTest, TheReferStripReportsItselfAsALocalBannerAndOpensTheReferralTab) {
    record(ScreenNotificationNames::AppShowController);
    ReferAFriendMessageModel model(ReferAFriendMessageModel::Dependencies{&center, eventTracker()});
    model.appeared();
    model.appeared();
    EXPECT_EQ(tracking->count(QStringLiteral("app_view_notification")), 2);
    const QVariantMap view = tracking->last(QStringLiteral("app_view_notification")).value_or(QVariantMap());
    EXPECT_EQ(view.value(QStringLiteral("type")), QStringLiteral("banner"));
    EXPECT_EQ(view.value(QStringLiteral("origin")), QStringLiteral("local"));
    EXPECT_EQ(view.value(QStringLiteral("body")), model.plainMessage());
    EXPECT_EQ(view.value(QStringLiteral("cta_primary_title")), L10n::text("dashboard.refer.a.friend.button.text"));
    EXPECT_FALSE(view.contains(QStringLiteral("category")));
    model.clicked();
    const QVariantMap click = tracking->last(QStringLiteral("app_click_notification")).value_or(QVariantMap());
    EXPECT_EQ(click.value(QStringLiteral("category")), QString());
    EXPECT_EQ(click.value(QStringLiteral("cta_primary_destination")), QStringLiteral("refer-a-friend"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(ShellNavigation::tabOf(posted.front()), AppMainTab::ReferFriend);
}

} // namespace
