#include "BottomAnimationSegue.h"
#include "BottomAnimator.h"
#include "ManualClock.h"
#include "TransitionAnimatorNotifiable.h"
#include "WidgetOpacity.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A bottom panel that queues its next card, as the dashboard's does.
class Panel : public QWidget, public TransitionAnimatorNotifiable {
public:
    void animatorDidFinishDismissal() override { ++dismissals; }
    int dismissals = 0;
};

QWidget* card(QWidget* parent = nullptr) {
    auto* widget = new QWidget(parent);
    widget->resize(200, 80);
    widget->setAutoFillBackground(true);
    return widget;
}

void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Presenting : testing::Test {
    Presenting() { panel.resize(400, 300); }
    ManualClock clock;
    Panel panel;
};

} // namespace

TEST_F(Presenting, TheCardAppearsAtTheBottomCentreOnlyAfterItsSnapshotGrew) {
    QPointer<QWidget> recent = card();
    BottomAnimationSegue("segueRecent", &panel, recent, clock).perform();
    ASSERT_EQ(recent->parentWidget(), &panel) << "a card without a parent joins the panel";

    auto* animator = recent->findChild<BottomAnimator*>();
    ASSERT_NE(animator, nullptr);
    QLabel* snapshot = animator->snapshot();
    ASSERT_NE(snapshot, nullptr);
    const QRect frame(100, 220, 200, 80);
    EXPECT_TRUE(recent->isHidden()) << "only the snapshot shows meanwhile";
    EXPECT_EQ(snapshot->geometry(), frame.adjusted(5, 5, -5, -5));
    EXPECT_DOUBLE_EQ(WidgetOpacity::of(*snapshot), 0.25);

    clock.advance(125ms);
    EXPECT_TRUE(recent->isHidden());
    EXPECT_GT(snapshot->width(), 190);
    EXPECT_GT(WidgetOpacity::of(*snapshot), 0.25);

    clock.advance(125ms);
    EXPECT_EQ(animator->snapshot(), nullptr);
    EXPECT_FALSE(recent->isHidden());
    EXPECT_EQ(recent->geometry(), frame);
    EXPECT_EQ(BottomAnimationSegue::presentedWidgets(&panel), QList<QWidget*>{recent});
}

TEST_F(Presenting, ACardThatAlreadyHasItsParentIsPresentedAsItIs) {
    QWidget* cancel = card(&panel);
    BottomAnimationSegue("segueCancel", &panel, cancel, clock).perform();
    clock.advance(250ms);
    EXPECT_EQ(cancel->parentWidget(), &panel);
    EXPECT_FALSE(cancel->isHidden());
    EXPECT_EQ(BottomAnimationSegue::presentedWidgets(&panel).size(), 1);
}

TEST_F(Presenting, DismissalShrinksASnapshotThenDeletesTheCardAndTellsThePanel) {
    QPointer<QWidget> first = card();
    BottomAnimationSegue("segueRecent", &panel, first, clock).perform();
    clock.advance(250ms);

    ASSERT_TRUE(BottomAnimationSegue::dismiss(first));
    EXPECT_TRUE(BottomAnimationSegue::presentedWidgets(&panel).isEmpty()) << "a leaving card is not listed";
    EXPECT_FALSE(BottomAnimationSegue::dismiss(first)) << "already leaving";
    EXPECT_TRUE(first->isHidden());
    auto* animator = first->findChild<BottomAnimator*>();
    ASSERT_NE(animator->snapshot(), nullptr);
    EXPECT_EQ(animator->snapshot()->geometry(), QRect(100, 220, 200, 80));

    clock.advance(149ms);
    EXPECT_EQ(panel.dismissals, 0);
    clock.advance(1ms);
    EXPECT_EQ(panel.dismissals, 1);
    runDeferredDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(panel.findChildren<QLabel*>().size(), 0) << "no snapshot left behind";
}

TEST(BottomAnimationSegueTest, APresenterThatDoesNotListenIsNotCalled) {
    ManualClock clock;
    QWidget plain;
    plain.resize(300, 200);
    QPointer<QWidget> shown = card();
    BottomAnimationSegue("segueRecent", &plain, shown, clock).perform();
    clock.advance(250ms);
    ASSERT_TRUE(BottomAnimationSegue::dismiss(shown));
    clock.advance(150ms);
    runDeferredDeletes();
    EXPECT_TRUE(shown.isNull());
}

TEST(BottomAnimationSegueTest, MissingEndsAndStrangersAreIgnored) {
    ManualClock clock;
    QWidget panel;
    BottomAnimationSegue("segueRecent", &panel, nullptr, clock).perform();
    QWidget lone;
    BottomAnimationSegue("segueRecent", nullptr, &lone, clock).perform();
    EXPECT_EQ(lone.parentWidget(), nullptr);
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_FALSE(BottomAnimationSegue::dismiss(&lone));
    EXPECT_FALSE(BottomAnimationSegue::dismiss(nullptr));
}

// The panel may go away while a card is still coming in.
TEST(BottomAnimationSegueTest, ThePanelClosingMidAnimationEndsItQuietly) {
    ManualClock clock;
    auto panel = std::make_unique<Panel>();
    panel->resize(300, 200);
    BottomAnimationSegue("segueRecent", panel.get(), card(), clock).perform();
    clock.advance(100ms);
    panel.reset();
    clock.advance(1s);
    EXPECT_EQ(clock.pendingCount(), 0);
}
