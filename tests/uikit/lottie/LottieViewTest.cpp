#include "LottieView.h"
#include "ManualClock.h"
#include "Screenshot.h"
#include "WidgetPixels.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::shared_ptr<LottieAnimation> square() {
    return LottieAnimation::named(QStringLiteral("square"));
}

} // namespace

TEST(LottieAnimationTest, LoadsByNameOnceAndDrawsItsFrames) {
    const auto animation = square();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation, square()) << "named animations are shared";
    EXPECT_EQ(animation->frameCount(), 30u);
    EXPECT_DOUBLE_EQ(animation->frameRate(), 30.0);
    EXPECT_EQ(animation->size(), QSize(100, 100));

    // The square fades in: clear at the first frame, solid red at the last.
    const QImage first = animation->render(0, QSize(100, 100));
    const QImage last = animation->render(29, QSize(100, 100));
    EXPECT_EQ(qAlpha(first.pixel(50, 50)), 0);
    EXPECT_TRUE(WidgetPixels::near(last.pixelColor(50, 50), Qt::red));
    EXPECT_EQ(qAlpha(last.pixel(2, 2)), 0) << "outside the square";
}

TEST(LottieAnimationTest, DataThatIsNoAnimationAndNamesOutsideTheFolderGiveNothing) {
    EXPECT_EQ(LottieAnimation::fromData("{}"), nullptr);
    EXPECT_EQ(LottieAnimation::fromData("not json"), nullptr);
    EXPECT_EQ(LottieAnimation::named(QStringLiteral("missing")), nullptr);
    EXPECT_EQ(LottieAnimation::named(QStringLiteral("../animations/square")), nullptr);
    EXPECT_EQ(LottieAnimation::named(QString()), nullptr);
}

TEST(LottieViewTest, PlayOnceRunsToTheLastFrameAndReportsFinished) {
    ManualClock clock;
    LottieView view(nullptr, clock);
    view.resize(100, 100);
    view.show();
    view.setAnimation(square());
    std::optional<bool> finished;
    view.play(LottieView::LoopMode::PlayOnce, [&](bool f) { finished = f; });
    EXPECT_TRUE(view.isPlaying());
    EXPECT_EQ(view.currentFrame(), 0u);

    clock.advance(500ms);
    EXPECT_EQ(view.currentFrame(), 15u);
    EXPECT_FALSE(finished.has_value());

    clock.advance(500ms);
    ASSERT_TRUE(finished.has_value());
    EXPECT_TRUE(*finished);
    EXPECT_EQ(view.currentFrame(), 29u);
    EXPECT_FALSE(view.isPlaying());

    const QImage drawn = WidgetPixels::render(view);
    EXPECT_TRUE(WidgetPixels::near(drawn.pixelColor(50, 50), Qt::red));
    Screenshot::save(view, QStringLiteral("uikit-lottie-view"));
}

TEST(LottieViewTest, LoopWrapsAroundWithoutEverCompleting) {
    ManualClock clock;
    LottieView view(nullptr, clock);
    view.show();
    view.setAnimation(square());
    bool called = false;
    view.play(LottieView::LoopMode::Loop, [&](bool) { called = true; });
    clock.advance(1500ms);
    EXPECT_EQ(view.currentFrame(), 15u);
    EXPECT_TRUE(view.isPlaying());
    EXPECT_FALSE(called);
}

// The connect button's intro chains its loop from the completion; an intro
// that a new state interrupts must not start the loop.
TEST(LottieViewTest, AnInterruptedPlayReportsNotFinished) {
    ManualClock clock;
    LottieView view(nullptr, clock);
    view.show();
    view.setAnimation(square());

    std::optional<bool> byStop;
    view.play(LottieView::LoopMode::PlayOnce, [&](bool f) { byStop = f; });
    clock.advance(100ms);
    view.stop();
    EXPECT_EQ(byStop, false);
    EXPECT_EQ(view.currentFrame(), 3u) << "the current frame stays";

    std::optional<bool> byNewPlay;
    view.play(LottieView::LoopMode::PlayOnce, [&](bool f) { byNewPlay = f; });
    view.play(LottieView::LoopMode::Loop);
    EXPECT_EQ(byNewPlay, false);

    std::optional<bool> byNewAnimation;
    view.play(LottieView::LoopMode::PlayOnce, [&](bool f) { byNewAnimation = f; });
    view.setAnimation(square());
    EXPECT_EQ(byNewAnimation, false);
    EXPECT_FALSE(view.isPlaying());
}

TEST(LottieViewTest, ACompletionMayChainTheNextPlay) {
    ManualClock clock;
    LottieView view(nullptr, clock);
    view.show();
    view.setAnimation(square());
    view.play(LottieView::LoopMode::PlayOnce, [&](bool finished) {
        if (finished)
            view.play(LottieView::LoopMode::Loop);
    });
    clock.advance(1s);
    EXPECT_TRUE(view.isPlaying());
    clock.advance(100ms);
    EXPECT_EQ(view.currentFrame(), 3u);
}

TEST(LottieViewTest, PlayingWithoutAnAnimationCompletesNotFinished) {
    ManualClock clock;
    LottieView view(nullptr, clock);
    std::optional<bool> finished;
    view.play(LottieView::LoopMode::PlayOnce, [&](bool f) { finished = f; });
    EXPECT_EQ(finished, false);
    EXPECT_EQ(WidgetPixels::paintedCount(WidgetPixels::render(view)), 0);
}

// Nothing animates where nobody can see it: the frame timer stops while the
// window is hidden or minimised (or the view itself hidden) and the play
// goes on from the same frame when it shows again.
TEST(LottieViewTest, AHiddenOrMinimisedWindowHoldsThePlayUntilShown) {
    struct Road {
        const char* name;
        std::function<void(QWidget& window, LottieView& view)> away;
        std::function<void(QWidget& window, LottieView& view)> back;
    };
    const std::vector<Road> roads = {
        {"window hidden", [](QWidget& w, LottieView&) { w.hide(); }, [](QWidget& w, LottieView&) { w.show(); }},
        {"window minimised", [](QWidget& w, LottieView&) { w.showMinimized(); },
         [](QWidget& w, LottieView&) { w.showNormal(); }},
        {"view hidden", [](QWidget&, LottieView& v) { v.hide(); }, [](QWidget&, LottieView& v) { v.show(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ManualClock clock;
        QWidget window;
        auto* view = new LottieView(&window, clock);
        view->setAnimation(square());
        window.show();
        view->play(LottieView::LoopMode::Loop);
        clock.advance(500ms);
        ASSERT_EQ(view->currentFrame(), 15u);

        road.away(window, *view);
        EXPECT_TRUE(view->isSuspended());
        EXPECT_EQ(clock.pendingCount(), 0) << "no frame timer while it cannot be seen";
        clock.advance(2s);
        EXPECT_EQ(view->currentFrame(), 15u);
        EXPECT_TRUE(view->isPlaying());

        road.back(window, *view);
        EXPECT_FALSE(view->isSuspended());
        EXPECT_EQ(clock.pendingCount(), 1);
        clock.advance(100ms);
        EXPECT_EQ(view->currentFrame(), 18u) << "goes on from where it stopped";
    }
}

// A view counted as visible until its first hide: a page built behind
// another (the dashboard behind the sign-in page) played its loops from
// launch. A view that has never been seen runs nothing until it is.
TEST(LottieViewTest, AViewNotYetSeenRunsNothingUntilItIs) {
    struct Stage {
        QWidget window;
        QStackedWidget* pages = new QStackedWidget(&window);
        QWidget* front = new QWidget;
        QWidget* back = new QWidget;
        Stage() {
            pages->addWidget(front);
            pages->addWidget(back);
        }
    };
    struct Road {
        const char* name;
        std::function<QWidget*(Stage&)> parent; // none: a window of its own
        std::function<void(Stage&, LottieView&)> before, seen;
    };
    const std::vector<Road> roads = {
        {"a window of its own never shown", {}, {}, [](Stage&, LottieView& v) { v.show(); }},
        {"in a window never shown", [](Stage& s) { return &s.window; }, {},
         [](Stage& s, LottieView&) { s.window.show(); }},
        {"on a page behind the shown one", [](Stage& s) { return s.back; },
         [](Stage& s, LottieView&) { s.window.show(); }, [](Stage& s, LottieView&) { s.pages->setCurrentIndex(1); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ManualClock clock;
        Stage stage;
        std::unique_ptr<LottieView> own;
        LottieView* view = road.parent ? new LottieView(road.parent(stage), clock)
                                       : (own = std::make_unique<LottieView>(nullptr, clock)).get();
        view->setAnimation(square());
        if (road.before)
            road.before(stage, *view);
        view->play(LottieView::LoopMode::Loop);
        EXPECT_TRUE(view->isSuspended());
        EXPECT_EQ(clock.pendingCount(), 0) << "no frame timer before it is seen";
        clock.advance(1s);
        EXPECT_EQ(view->currentFrame(), 0u);

        road.seen(stage, *view);
        EXPECT_FALSE(view->isSuspended());
        clock.advance(100ms);
        EXPECT_EQ(view->currentFrame(), 3u) << "starts from the first frame once seen";
    }
}

TEST(LottieViewTest, APlayStartedInAHiddenWindowWaitsForItToShow) {
    ManualClock clock;
    QWidget window;
    auto* view = new LottieView(&window, clock);
    view->setAnimation(square());
    window.show();
    window.hide();

    std::optional<bool> finished;
    view->play(LottieView::LoopMode::PlayOnce, [&](bool f) { finished = f; });
    clock.advance(5s);
    EXPECT_EQ(view->currentFrame(), 0u);
    EXPECT_FALSE(finished.has_value());

    window.show();
    clock.advance(1s);
    EXPECT_EQ(finished, true);
}

// Two animations of one window with timers of their own step out of phase
// and make the window repaint twice per frame: every view of a window runs
// on the window's one frame clock, and a window with none playing has no
// timer at all.
TEST(LottieViewTest, TheViewsOfAWindowStepOnOneTimer) {
    ManualClock clock;
    QWidget window;
    auto* waves = new LottieView(&window, clock);
    auto* button = new LottieView(&window, clock);
    waves->setAnimation(square());
    button->setAnimation(square());
    window.show();

    waves->play(LottieView::LoopMode::Loop);
    clock.advance(20ms);
    button->play(LottieView::LoopMode::Loop);
    EXPECT_EQ(clock.pendingCount(), 1) << "one frame timer for the window";

    // A second window has its own.
    QWidget other;
    auto* elsewhere = new LottieView(&other, clock);
    elsewhere->setAnimation(square());
    other.show();
    elsewhere->play(LottieView::LoopMode::Loop);
    EXPECT_EQ(clock.pendingCount(), 2);
    elsewhere->stop();
    EXPECT_EQ(clock.pendingCount(), 1);

    // Both views change frame only on the window's ticks (every 33 ms from
    // the first play), never between them.
    std::size_t lastWaves = waves->currentFrame();
    std::size_t lastButton = button->currentFrame();
    int wavesSteps = 0;
    int buttonSteps = 0;
    for (int ms = 21; ms <= 2020; ++ms) {
        clock.advance(1ms);
        const bool wavesMoved = waves->currentFrame() != lastWaves;
        const bool buttonMoved = button->currentFrame() != lastButton;
        wavesSteps += wavesMoved ? 1 : 0;
        buttonSteps += buttonMoved ? 1 : 0;
        if (wavesMoved || buttonMoved) {
            EXPECT_EQ(ms % 33, 0) << "a frame changed between ticks, at " << ms << " ms";
        }
        lastWaves = waves->currentFrame();
        lastButton = button->currentFrame();
    }
    EXPECT_GE(wavesSteps, 58) << "about thirty frames a second";
    EXPECT_GE(buttonSteps, 58);

    waves->stop();
    button->stop();
    EXPECT_EQ(clock.pendingCount(), 0);
}

// A view moved into another window leaves the old window's frame clock and
// goes on with the new one's.
TEST(LottieViewTest, AViewMovedToAnotherWindowTakesItsFrameClock) {
    ManualClock clock;
    QWidget first;
    QWidget second;
    auto* view = new LottieView(&first, clock);
    view->setAnimation(square());
    first.show();
    second.show();
    view->play(LottieView::LoopMode::Loop);
    clock.advance(300ms);
    view->setParent(&second);
    view->show();
    EXPECT_EQ(clock.pendingCount(), 1);
    const std::size_t before = view->currentFrame();
    clock.advance(200ms);
    EXPECT_GT(view->currentFrame(), before);
    delete view;
    EXPECT_EQ(clock.pendingCount(), 0);
}

namespace {

// A widget that fills itself with a colour of its own choosing in its paint
// event (no palette involved) and counts its paint events.
class Panel : public QWidget {
public:
    Panel(QWidget* parent, QColor color) : QWidget(parent), color(color) {}
    QColor color;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), color);
    }
};

// What the window shows: its backing store as the screen gets it.
QImage onScreen(QWidget& window) {
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// A 300×200 window (grey background) holding a blue panel on the left half
// and, at (100, 50), a 100×100 view playing the square (clear at its first
// frame, then a red square inset 10 px) over the panel's right edge and the
// window; a green panel above the view covers its lower right corner.
struct Stage {
    explicit Stage(ManualClock& clock) {
        window.resize(300, 200);
        QPalette grey = window.palette();
        grey.setColor(QPalette::Window, Qt::gray);
        window.setPalette(grey);
        below = new Panel(&window, Qt::blue);
        below->setGeometry(0, 0, 150, 200);
        view = new LottieView(&window, clock);
        view->setGeometry(100, 50, 100, 100);
        view->setAnimation(square());
        above = new Panel(&window, Qt::green);
        above->setGeometry(180, 130, 60, 60);
    }
    // The colour on screen at a point of the view.
    QColor at(QPoint inView) { return onScreen(window).pixelColor(view->mapTo(&window, inView)); }

    QWidget window;
    Panel* below;
    LottieView* view;
    Panel* above;
};

} // namespace

// A see-through view makes everything under it repaint with each of its
// frames; a view that paints its backdrop is opaque, so each frame repaints
// its own rectangle alone, and still shows what lies under it.
TEST(LottieViewTest, AViewPaintingItsBackdropRepaintsOnlyItselfPerFrame) {
    struct Case {
        const char* name;
        bool paintsBackdrop;
        bool underRepaints;
    };
    const Case cases[] = {
        {"see-through", false, true},
        {"painting its backdrop", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        Stage stage(clock);
        stage.view->setPaintsBackdrop(c.paintsBackdrop);
        EXPECT_EQ(stage.view->testAttribute(Qt::WA_OpaquePaintEvent), c.paintsBackdrop);
        stage.window.show();
        stage.view->play(LottieView::LoopMode::PlayOnce);
        onScreen(stage.window);
        stage.below->paints = 0;

        for (int i = 0; i < 10; ++i) {
            clock.advance(33ms);
            QCoreApplication::processEvents();
        }
        if (c.underRepaints)
            EXPECT_GE(stage.below->paints, 10);
        else
            EXPECT_EQ(stage.below->paints, 0);

        // Whichever way, the screen shows the panel and the window beside
        // the square, the square at its last frame and the panel above.
        clock.advance(1s);
        const QImage shown = onScreen(stage.window);
        const QPoint origin = stage.view->pos();
        EXPECT_TRUE(WidgetPixels::near(shown.pixelColor(origin + QPoint(5, 20)), Qt::blue));
        EXPECT_TRUE(WidgetPixels::near(shown.pixelColor(origin + QPoint(95, 20)), Qt::gray));
        EXPECT_TRUE(WidgetPixels::near(shown.pixelColor(origin + QPoint(30, 50)), Qt::red));
        EXPECT_TRUE(WidgetPixels::near(shown.pixelColor(origin + QPoint(70, 50)), Qt::red));
        EXPECT_TRUE(WidgetPixels::near(shown.pixelColor(origin + QPoint(95, 95)), Qt::green));
    }
}

// The backdrop is taken again when what lies under the view changes in a
// way it can see, and on the owner's word when it cannot; a widget above
// the view is never part of it.
TEST(LottieViewTest, TheBackdropFollowsWhatLiesUnderTheView) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> change;
        QPoint probe; // in the view
        QColor before;
        QColor after;
    };
    const std::vector<Case> cases = {
        {"the window's palette changes",
         [](Stage& s) {
             QPalette palette = s.window.palette();
             palette.setColor(QPalette::Window, Qt::yellow);
             s.window.setPalette(palette);
         },
         {95, 5}, Qt::gray, Qt::yellow},
        {"the panel under it is hidden", [](Stage& s) { s.below->hide(); }, {5, 5}, Qt::blue, Qt::gray},
        {"it moves off the panel", [](Stage& s) { s.view->move(180, 50); }, {5, 5}, Qt::blue, Qt::gray},
        {"the window grows", [](Stage& s) { s.below->resize(400, 200); s.window.resize(400, 200); }, {95, 5},
         Qt::gray, Qt::blue},
        {"the panel's own painting changes and the owner says so",
         [](Stage& s) {
             s.below->color = Qt::cyan;
             s.below->update();
             s.view->refreshBackdrop();
         },
         {5, 5}, Qt::blue, Qt::cyan},
        {"the panel above it is hidden", [](Stage& s) { s.above->hide(); }, {95, 95}, Qt::green, Qt::gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        Stage stage(clock);
        stage.view->setPaintsBackdrop(true);
        stage.window.show();
        stage.view->play(LottieView::LoopMode::Loop);
        clock.advance(100ms);
        ASSERT_TRUE(WidgetPixels::near(stage.at(c.probe), c.before)) << stage.at(c.probe).name().toStdString();

        c.change(stage);
        clock.advance(33ms);
        EXPECT_TRUE(WidgetPixels::near(stage.at(c.probe), c.after)) << stage.at(c.probe).name().toStdString();
    }
}
