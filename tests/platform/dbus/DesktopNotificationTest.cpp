#include "DesktopNotification.h"
#include "PrivateSessionBus.h"
#include "PrivateSessionBusCheck.h"
#include "RecordingNotificationService.h"
#include "WaitUntil.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace {

class DesktopNotificationTest : public ::testing::Test {
protected:
    void SetUp() override { HV_REQUIRE_PRIVATE_SESSION_BUS(bus); }

    PrivateSessionBus bus;
};

TEST_F(DesktopNotificationTest, TheConnectionBannerIsShownThenReplacedUnderItsIdentifier) {
    RecordingNotificationService service(bus.connect(QStringLiteral("notification-service")));
    ASSERT_TRUE(service.isRegistered());
    DesktopNotification banner(QString::fromLatin1(DesktopNotification::ConnectionIdentifier),
                               QString::fromLatin1(DesktopNotification::ConnectionTitle),
                               bus.connect(QStringLiteral("application")));

    banner.show(QStringLiteral("HarborlineVPN"), QStringLiteral("Connected"));
    // Asked for before the first answer came: it still replaces the first.
    banner.show(QStringLiteral("HarborlineVPN"), QStringLiteral("Disconnected"));
    ASSERT_TRUE(waitUntil([&] { return service.calls().size() == 2 && banner.shownId() != 0; }));

    const RecordingNotificationService::Call& first = service.calls().at(0);
    EXPECT_EQ(first.appName, QStringLiteral("HarborlineVPN"));
    EXPECT_EQ(first.summary, QStringLiteral("HarborlineVPN"));
    EXPECT_EQ(first.body, QStringLiteral("Connected"));
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.hints.value(QStringLiteral("sound-name")), QVariant(QStringLiteral("message-new-instant")));
    EXPECT_EQ(first.timeout, -1);

    const RecordingNotificationService::Call& second = service.calls().at(1);
    EXPECT_EQ(second.body, QStringLiteral("Disconnected"));
    EXPECT_EQ(second.replacesId, first.answeredId) << "the same banner, replaced";
    EXPECT_EQ(banner.shownId(), first.answeredId);

    // Another identifier is a banner of its own.
    DesktopNotification other(QStringLiteral("other"), QStringLiteral("HarborlineVPN"),
                              bus.connect(QStringLiteral("application")));
    other.show(QStringLiteral("T"), QStringLiteral("M"));
    ASSERT_TRUE(waitUntil([&] { return service.calls().size() == 3; }));
    EXPECT_EQ(service.calls().at(2).replacesId, 0u);
}

// Closing takes the banner shown off the desktop, also one whose answer had
// not come yet; a banner asked for behind it is not shown any more.
TEST_F(DesktopNotificationTest, CloseTakesTheBannerOffTheDesktop) {
    RecordingNotificationService service(bus.connect(QStringLiteral("notification-service")));
    ASSERT_TRUE(service.isRegistered());
    DesktopNotification banner(QString::fromLatin1(DesktopNotification::ConnectionIdentifier),
                               QString::fromLatin1(DesktopNotification::ConnectionTitle),
                               bus.connect(QStringLiteral("application")));

    banner.close();
    banner.show(QStringLiteral("HarborlineVPN"), QStringLiteral("Connected"));
    ASSERT_TRUE(waitUntil([&] { return banner.shownId() != 0; }));
    banner.close();
    ASSERT_TRUE(waitUntil([&] { return !service.closed().isEmpty(); }));
    EXPECT_EQ(service.closed(), QList<uint>{service.calls().at(0).answeredId}) << "nothing closed before";
    EXPECT_EQ(banner.shownId(), 0u);

    // Closed before its answer came, with another banner queued behind it.
    banner.show(QStringLiteral("HarborlineVPN"), QStringLiteral("Disconnected"));
    banner.show(QStringLiteral("HarborlineVPN"), QStringLiteral("Connecting"));
    banner.close();
    ASSERT_TRUE(waitUntil([&] { return service.closed().size() == 2; }));
    EXPECT_EQ(service.closed().at(1), service.calls().at(1).answeredId);
    QCoreApplication::processEvents();
    EXPECT_EQ(service.calls().size(), 2) << "the queued banner is dropped";
}

int g_unavailableLines = 0;
QtMessageHandler g_previousHandler = nullptr;

void countUnavailable(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("desktop notifications are not shown")))
        ++g_unavailableLines;
    g_previousHandler(type, context, message);
}

TEST_F(DesktopNotificationTest, WithoutAServiceItIsLoggedOnceAndNothingElseHappens) {
    g_previousHandler = qInstallMessageHandler(countUnavailable);
    DesktopNotification banner(QString::fromLatin1(DesktopNotification::ConnectionIdentifier),
                               QString::fromLatin1(DesktopNotification::ConnectionTitle),
                               bus.connect(QStringLiteral("lonely")));
    for (int i = 0; i < 3; ++i) {
        banner.show(QStringLiteral("HarborlineVPN"), QStringLiteral("Connected"));
        QCoreApplication::processEvents();
    }
    const bool answered = waitUntil([&] { return g_unavailableLines > 0; }, std::chrono::seconds(5));
    QCoreApplication::processEvents();
    qInstallMessageHandler(g_previousHandler);
    EXPECT_TRUE(answered);
    EXPECT_EQ(g_unavailableLines, 1);
    EXPECT_EQ(banner.shownId(), 0u);
}

} // namespace
