#include <AssetCatalog.h>
#include <NotificationBarController.h>
#include <WidgetPixels.h>

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct Clicks {
    std::vector<std::pair<NotificationBarButton, QString>> heard;
    NotificationBarMessage::Delegate delegate() {
        return [this](NotificationBarButton button, const NotificationBarMessage& m) { heard.emplace_back(button, m.id); };
    }
};

NotificationBarMessage message(const QString& id, Clicks* clicks = nullptr) {
    NotificationBarMessage m;
    m.id = id;
    m.title = QStringLiteral("Title");
    m.message = QStringLiteral("Message");
    m.primaryButtonTitle = QStringLiteral("Renew");
    m.secondaryButtonTitle = QString();
    m.color = NotificationBarMessage::Color::Yellow;
    if (clicks)
        m.delegate = clicks->delegate();
    return m;
}

TEST(NotificationBarModel, ShowsPostedMessagesAndIgnoresOtherObjects) {
    NotificationCenter center;
    NotificationBarModel bar(center);
    EXPECT_TRUE(bar.hidden());
    center.post(QStringLiteral("ShowNotification"), QStringLiteral("not a message"));
    EXPECT_TRUE(bar.hidden());
    center.post(QStringLiteral("ShowNotification"), message(QStringLiteral("a")));
    EXPECT_FALSE(bar.hidden());
    EXPECT_EQ(bar.title(), QStringLiteral("Title"));
    EXPECT_EQ(bar.message(), QStringLiteral(" Message"));
    EXPECT_EQ(bar.primaryButtonTitle(), QStringLiteral("Renew"));
    EXPECT_EQ(bar.secondaryButtonTitle(), std::nullopt) << "an empty title is no button";
    EXPECT_EQ(bar.color(), QColor::fromRgbF(0.1f, 0.94f, 0.8f, 1.0f));
    center.post(QStringLiteral("ShowNotification"), 42);
    EXPECT_EQ(bar.notificationShowing()->id, QStringLiteral("a"));

    center.post(QStringLiteral("HideNotification"));
    EXPECT_TRUE(bar.hidden());
    EXPECT_FALSE(bar.notificationShowing());
    EXPECT_FALSE(bar.primaryButtonTitle());
}

// Each message is laid out by its own expiry flag, not by the one before it.
TEST(NotificationBarModel, ExpiryMessagesRunOnFromTheirTitle) {
    NotificationCenter center;
    NotificationBarModel bar(center);
    NotificationBarMessage expired = message(QStringLiteral("e"));
    expired.isFromExpire = true;
    bar.show(expired);
    EXPECT_EQ(bar.message(), QStringLiteral("Message"));
    bar.show(message(QStringLiteral("n")));
    EXPECT_EQ(bar.message(), QStringLiteral(" Message"));
    bar.show(expired);
    EXPECT_EQ(bar.message(), QStringLiteral("Message"));
    EXPECT_TRUE(bar.isFromExpire());
}

TEST(NotificationBarModel, ButtonsReachTheDelegateAndHideEvenWhenStale) {
    NotificationCenter center;
    NotificationBarModel bar(center);
    Clicks clicks;
    bar.show(message(QStringLiteral("a"), &clicks));
    bar.buttonClicked(NotificationBarButton::Primary);
    EXPECT_TRUE(bar.hidden());
    bar.buttonClicked(NotificationBarButton::Close);
    ASSERT_EQ(clicks.heard.size(), 2u);
    EXPECT_EQ(clicks.heard[0].first, NotificationBarButton::Primary);
    EXPECT_EQ(clicks.heard[1].first, NotificationBarButton::Close);
    EXPECT_EQ(clicks.heard[1].second, QStringLiteral("a"));
    // After "HideNotification" nothing is shown and nobody hears a click.
    center.post(QStringLiteral("HideNotification"));
    bar.buttonClicked(NotificationBarButton::Secondary);
    EXPECT_EQ(clicks.heard.size(), 2u);
}

TEST(NotificationBarController, ShowsTheModelAndHidesWithIt) {
    NotificationCenter center;
    QWidget window;
    auto* bar = new NotificationBarController(center, &window);
    window.resize(400, 80);
    window.show();
    EXPECT_FALSE(bar->isVisible());
    Clicks clicks;
    NotificationBarMessage m = message(QStringLiteral("a"), &clicks);
    m.closeable = false;
    m.title = QStringLiteral("<i>Bold</i>");
    center.post(QStringLiteral("ShowNotification"), m);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->primaryButton()->isVisible());
    EXPECT_FALSE(bar->secondaryButton()->isVisible());
    EXPECT_FALSE(bar->closeButton()->isVisible());
    EXPECT_TRUE(bar->messageLabel()->text().contains(QStringLiteral("&lt;i&gt;Bold&lt;/i&gt;")));
    bar->primaryButton()->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(clicks.heard.size(), 1u);
}

// The bold title reads on each of the bar's fills, in either appearance.
TEST(NotificationBarModel, TheTitleReadsOnEveryFill) {
    using Color = NotificationBarMessage::Color;
    for (const bool dark : {false, true}) {
        const QColor title = AssetCatalog::main().color(QStringLiteral("NotificationBarTitle"), dark);
        ASSERT_TRUE(title.isValid());
        for (const Color fill : {Color::Red, Color::Yellow, Color::Green}) {
            const double ratio = WidgetPixels::contrast(title, NotificationBarModel::fill(fill));
            EXPECT_GE(ratio, 4.5) << "fill " << int(fill) << (dark ? " (dark)" : " (light)") << ": " << ratio;
        }
    }
}

} // namespace
