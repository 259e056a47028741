// The SDK's set-up and the system-extension outcomes.
#include "EngineTest.h"

#include <SystemExtensionStatus.h>

using namespace std::chrono_literals;

namespace {

class KeelSetupTest : public EngineTest {};

} // namespace

TEST_F(KeelSetupTest, ConfiguresTheSdkFromTheBundle) {
    signIn();
    keel().setupKeel();

    EXPECT_EQ(sdk->configuration(),
              (KeelConfiguration{true, true, QString::fromLatin1(kOpenVpnId),
                                 QString::fromLatin1(kWireGuardId), QString::fromLatin1(kGroupId)}));
    EXPECT_EQ(sdk->excludedProtocols(), QStringList{QStringLiteral("OpenVPN - TCP")});
    EXPECT_EQ(sdkCalls(QStringLiteral("setDelegate")), 1);
    EXPECT_EQ(sdkCalls(QStringLiteral("setSystemExtensionDelegate")), 1);
}

TEST_F(KeelSetupTest, HandsTheStoredCredentialToTheSdkOnlyForASignedInUserWithBoth) {
    struct Case {
        const char* name;
        bool loggedIn;
        std::optional<QString> username;
        std::optional<QString> password;
        bool credentialSet;
        bool reported;
    };
    const Case cases[] = {
        {"signed in with both", true, QStringLiteral("vpn-user"), QStringLiteral("secret"), true, false},
        {"signed in without a password", true, QStringLiteral("vpn-user"), std::nullopt, false, true},
        {"signed in without a user name", true, std::nullopt, QStringLiteral("secret"), false, true},
        {"signed in with an empty password", true, QStringLiteral("vpn-user"), QString(), false, true},
        {"signed out", false, QStringLiteral("vpn-user"), QStringLiteral("secret"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk->setKeelCredential(KeelCredential());
        reports->messages.clear();
        User account = user();
        account.setVpnUsername(c.username);
        account.setVpnPassword(c.password);
        account.setLoggedIn(c.loggedIn);

        keel().setupKeel();

        EXPECT_EQ(sdk->hasCredential(), c.credentialSet);
        if (c.reported) {
            ASSERT_EQ(reports->messages.size(), 1u);
            EXPECT_EQ(reports->messages.front().text, QStringLiteral("Keel Credentials Nil or Empty"));
            EXPECT_EQ(reports->messages.front().scope.level(), ErrorReportLevel::Info);
            EXPECT_TRUE(reports->messages.front().scope.tags().isEmpty());
            EXPECT_TRUE(reports->messages.front().scope.extras().isEmpty());
        } else {
            EXPECT_TRUE(reports->messages.empty());
        }
    }
}

TEST_F(KeelSetupTest, TheSdkAnnouncesItselfOnceAfterRepeatedSetUps) {
    signIn();
    const Keel engine = keel();
    for (int i = 0; i < 3; ++i)
        engine.setupKeel();
    // Registered in the same pass as the set-ups: the announcement comes on
    // a later turn of the event loop.
    NotificationRecorder initialized(center, {QString::fromLatin1(Keel::SDKInitializedNotification)});
    run();
    engine.setupKeel();
    run();

    EXPECT_EQ(initialized.entries.size(), 1u);
}

TEST_F(KeelSetupTest, ExtensionOutcomesAreStoredUnderTheirOwnKeys) {
    const Keel engine = setUpKeel();
    extensions->setOutcome(QString::fromLatin1(kOpenVpnId), {4, 17});
    extensions->setOutcome(QString::fromLatin1(kWireGuardId), {1, 0});
    preservedPreferences().setAutomaticProtocol(false);
    preservedPreferences().setSelectedProtocol(VPNProtocol::WireGuard);
    ASSERT_TRUE(preservedPreferences().isSystemExtensionRequired());
    notifications.clear();

    engine.keelManager().activateSystemExtension(std::nullopt);
    advance(500ms);

    EXPECT_EQ(defaults->integer(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey)), 4);
    EXPECT_EQ(defaults->integer(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionErrorCodeKey)), 17);
    EXPECT_EQ(defaults->integer(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey)), 1);
    EXPECT_FALSE(defaults->contains(QString::fromLatin1(AppPreferences::WgSystemExtensionErrorCodeKey)));
    QList<bool> announced;
    for (const Notification& n :
         notifications.named(QString::fromLatin1(AppPreferences::ExtensionStatusChangedNotification))) {
        ASSERT_NE(n.objectAs<bool>(), nullptr);
        announced.append(*n.objectAs<bool>());
    }
    EXPECT_EQ(announced.size(), 2);
    EXPECT_TRUE(announced.contains(true));
    EXPECT_TRUE(announced.contains(false));
    EXPECT_FALSE(preservedPreferences().isSystemExtensionRequired()) << "WireGuard is ready now";
}

TEST_F(KeelSetupTest, OutcomesForOtherExtensionsOrUnknownStatusesAreDropped) {
    const Keel engine = setUpKeel();
    notifications.clear();
    extensions->setOutcome(QStringLiteral("com.example.other"), {1, 0});
    engine.keelManager().activateSystemExtension(QStringLiteral("com.example.other"));
    extensions->setOutcome(QString::fromLatin1(kOpenVpnId), {9, 0});
    engine.keelManager().activateSystemExtension(QString::fromLatin1(kOpenVpnId));
    advance(500ms);

    EXPECT_FALSE(defaults->contains(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey)));
    EXPECT_TRUE(
        notifications.named(QString::fromLatin1(AppPreferences::ExtensionStatusChangedNotification)).empty());
}
