#include "ManualClock.h"
#include "Screenshot.h"
#include "ToastPresenter.h"
#include "ToastView.h"
#include "WidgetOpacity.h"
#include "WidgetPixels.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ToastTest, FadesInStaysForItsTimeFadesOutAndGoes) {
    ManualClock clock;
    QWidget window;
    window.resize(500, 400);
    QPointer<ToastView> toast = ToastPresenter::showToast(&window, QStringLiteral("Link Copied"), 1s, clock);
    ASSERT_FALSE(toast.isNull());
    EXPECT_EQ(toast->parentWidget(), &window);
    EXPECT_EQ(toast->geometry(), QRect(150, 400 - 20 - 40, 200, 40));
    EXPECT_EQ(toast->message(), QStringLiteral("Link Copied"));
    EXPECT_DOUBLE_EQ(WidgetOpacity::of(*toast), 0.0);

    clock.advance(150ms);
    EXPECT_GT(WidgetOpacity::of(*toast), 0.0);
    EXPECT_LT(WidgetOpacity::of(*toast), 1.0);
    clock.advance(150ms);
    EXPECT_DOUBLE_EQ(WidgetOpacity::of(*toast), 1.0);

    clock.advance(999ms);
    EXPECT_DOUBLE_EQ(WidgetOpacity::of(*toast), 1.0) << "shown for the whole second";
    clock.advance(1ms + 150ms);
    EXPECT_LT(WidgetOpacity::of(*toast), 1.0);
    clock.advance(150ms);
    EXPECT_DOUBLE_EQ(WidgetOpacity::of(*toast), 0.0);
    EXPECT_TRUE(toast->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(toast.isNull());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ToastTest, ClosingTheWindowEndsTheToastQuietly) {
    ManualClock clock;
    auto window = std::make_unique<QWidget>();
    window->resize(300, 200);
    QPointer<ToastView> toast = ToastPresenter::showToast(window.get(), QStringLiteral("Saved"), 1s, clock);
    clock.advance(400ms);
    window.reset();
    EXPECT_TRUE(toast.isNull());
    clock.advance(5s);
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_TRUE(ToastPresenter::showToast(nullptr, QStringLiteral("x"), 1s, clock).isNull());
}

TEST(ToastViewTest, ALongMessageStaysTenPixelsInsideBothSides) {
    ToastView toast(QStringLiteral("This message is far too long to fit in a toast of two hundred pixels"));
    toast.resize(200, 40);
    WidgetPixels::render(toast);
    const QRect label = toast.messageLabel()->geometry();
    EXPECT_GE(label.left(), 10);
    EXPECT_LE(label.right(), 200 - 10 - 1);
    EXPECT_EQ(toast.messageLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(toast.messageLabel()->alignment(), Qt::AlignCenter);
}

TEST(ToastViewTest, DrawsADarkRoundedPanelWithWhiteText) {
    ToastView toast(QStringLiteral("Link Copied"));
    toast.resize(200, 40);
    const QImage image = WidgetPixels::render(toast);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "rounded";
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(4, 20), QColor(0, 0, 0, 204), 2));
    EXPECT_GT(WidgetPixels::countOf(image, Qt::white, 30), 0);
    Screenshot::save(toast, QStringLiteral("uikit-toast"));
}
