#include <NotificationActionPolicy.h>

#include <gtest/gtest.h>

namespace {

const NotificationActionPolicy kPolicy({QStringLiteral("www.harborlinevpn.com"),
                                        QStringLiteral("account.harborlinevpn.com")});

TEST(NotificationActionPolicy, WebPagesTable) {
    struct Case {
        const char* destination;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.harborlinevpn.com/pricing/", true},
        {"https://WWW.harborlinevpn.com/", true},
        {"https://account.harborlinevpn.com/applinks/renew?x=1", true},
        {"http://www.harborlinevpn.com/", false},                  // not https
        {"https://evil.example/", false},                          // not our host
        {"https://www.harborlinevpn.com.evil.example/", false},
        {"https://user@www.harborlinevpn.com/", false},
        {"Open https://www.harborlinevpn.com/", false},            // a word before the link
        {"https://www.harborlinevpn.com/ now", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kPolicy.webPage(QString::fromUtf8(c.destination)).has_value(), c.opened) << c.destination;
}

TEST(NotificationActionPolicy, ApplicationsOnlyFromTheList) {
    EXPECT_EQ(kPolicy.desktopId(QStringLiteral("org.gnome.Settings")), QStringLiteral("org.gnome.Settings"));
    for (const char* refused : {"Safari", "../../bin/sh", "/usr/bin/xterm", "org.gnome.settings", ""})
        EXPECT_FALSE(kPolicy.desktopId(QString::fromLatin1(refused))) << refused;
}

TEST(NotificationActionPolicy, ScreensByExactName) {
    EXPECT_EQ(NotificationActionPolicy::screen(QStringLiteral("dashboard")), AppMainTab::Dashboard);
    EXPECT_EQ(NotificationActionPolicy::screen(QStringLiteral("locations")), AppMainTab::Locations);
    EXPECT_EQ(NotificationActionPolicy::screen(QStringLiteral("support")), AppMainTab::Support1);
    EXPECT_EQ(NotificationActionPolicy::screen(QStringLiteral("profile")), AppMainTab::Profile);
    EXPECT_EQ(NotificationActionPolicy::screen(QStringLiteral("refer-a-friend")), AppMainTab::ReferFriend);
    // "settings" opens the preferences, not refer-a-friend.
    EXPECT_EQ(NotificationActionPolicy::screen(QStringLiteral("settings")), AppMainTab::Prefences);
    EXPECT_FALSE(NotificationActionPolicy::screen(QStringLiteral("Dashboard")));
    EXPECT_FALSE(NotificationActionPolicy::screen(QStringLiteral("about")));
}

TEST(NotificationActionPolicy, MemberAreaOnlyRelativePaths) {
    struct Case {
        const char* destination;
        bool accepted;
    };
    const Case cases[] = {
        {"/applinks/renew", true},
        {"/account/billing?tab=2", true},
        {"https://evil.example/", false},
        {"//evil.example/path", false},
        {"/\\evil.example", false},
        {"account/billing", false},
        {"/path with space", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationActionPolicy::memberAreaPath(QString::fromLatin1(c.destination)).has_value(), c.accepted)
            << c.destination;
}

} // namespace
