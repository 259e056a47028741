#include <L10n.h>
#include <ManualClock.h>
#include <OnboardingCarouselView.h>

#include <QPushButton>
#include <QLabel>
#include <QWheelEvent>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct Shown {
    int page;
    bool left;
    bool right;
};

void expectPage(OnboardingCarouselView& view, Shown shown, const char* step) {
    EXPECT_EQ(view.model().currentIndex(), shown.page) << step;
    EXPECT_EQ(view.leftArrow()->isVisible(), shown.left) << step;
    EXPECT_EQ(view.rightArrow()->isVisible(), shown.right) << step;
    for (int dot = 0; dot < OnboardingCarouselModel::PageCount; ++dot) {
        EXPECT_EQ(OnboardingCarouselView::dotColor(view.dot(dot)),
                  dot == shown.page ? OnboardingCarouselModel::selectedDotColor() : OnboardingCarouselModel::dotColor())
            << step << " dot " << dot;
    }
}

TEST(OnboardingCarousel, AdvancesEveryFiveSecondsWhileVisibleAndWrapsAfterTheLastPage) {
    ManualClock clock;
    OnboardingCarouselView view(clock);
    clock.advance(20s);
    EXPECT_EQ(view.model().currentIndex(), 0) << "a hidden carousel stays";
    view.show();
    expectPage(view, {0, false, true}, "shown");
    EXPECT_FALSE(view.titleLabel()->text().isEmpty());
    EXPECT_EQ(view.titleLabel()->text(), L10n::text("onboarding.title.one"));
    EXPECT_FALSE(view.imageLabel()->pixmap().isNull());
    clock.advance(4999ms);
    EXPECT_EQ(view.model().currentIndex(), 0);
    clock.advance(1ms);
    expectPage(view, {1, true, true}, "after 5 s");
    EXPECT_EQ(view.titleLabel()->text(), L10n::text("onboarding.title.two"));
    clock.advance(5s);
    expectPage(view, {2, true, false}, "after 10 s");
    clock.advance(5s);
    expectPage(view, {0, false, true}, "after 15 s");
    view.hide();
    EXPECT_FALSE(view.model().isAutoScrolling());
    clock.advance(30s);
    EXPECT_EQ(view.model().currentIndex(), 0);
}

TEST(OnboardingCarousel, ArrowsMoveOnePageWithoutWrapping) {
    ManualClock clock;
    OnboardingCarouselView view(clock);
    view.show();
    view.model().moveLeft();
    expectPage(view, {0, false, true}, "left on the first page");
    view.rightArrow()->click();
    view.rightArrow()->click();
    expectPage(view, {2, true, false}, "right twice");
    view.model().moveRight();
    expectPage(view, {2, true, false}, "right on the last page");
    view.leftArrow()->click();
    expectPage(view, {1, true, true}, "left");
    // A page the user chose keeps its full interval.
    clock.advance(4999ms);
    EXPECT_EQ(view.model().currentIndex(), 1);
}

TEST(OnboardingCarousel, TheWheelDoesNotMoveThePages) {
    ManualClock clock;
    OnboardingCarouselView view(clock);
    view.show();
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_EQ(view.model().currentIndex(), 0);
    EXPECT_EQ(OnboardingCarouselModel::itemSize(), QSize(401, 384));
}

} // namespace
