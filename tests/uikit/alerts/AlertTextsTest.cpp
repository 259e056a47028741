// Every alert builder, from its inputs to what the user reads: style, title,
// message and buttons in order.
#include "AccountAlerts.h"
#include "AlertFixture.h"
#include "ConnectionAlerts.h"
#include "EngagementAlerts.h"
#include "GenericAlerts.h"
#include "L10n.h"
#include "SettingsAlerts.h"

#include <QLabel>
#include <QLineEdit>

#include "EnglishText.h"

#include <gtest/gtest.h>

namespace {

using Build = std::function<std::optional<AlertDescription>(AlertFixture&)>;

struct TextCase {
    const char* name;
    Build build;
    AlertStyle style;
    QString title;
    std::optional<QString> message;
    QStringList buttons;
};

AlertError failedFetchError() {
    return AlertError{QStringLiteral("HarborlineVPNError"), 1046, QStringLiteral("Not found"), {}};
}

std::vector<TextCase> textCases() {
    using S = AlertStyle;
    using Server = KeelDataFetcherTypes::Server;
    const QString ok = QStringLiteral("OK");
    return {
        // Caller's texts and the error alert.
        {"critical",
         [](AlertFixture&) { return GenericAlerts::critical("Could not save", "Try again."); },
         S::Critical,
         "Could not save",
         QStringLiteral("Try again."),
         {}},
        {"informational",
         [](AlertFixture&) { return GenericAlerts::informational("Up to date", "No update."); },
         S::Informational,
         "Up to date",
         QStringLiteral("No update."),
         {ok}},
        {"informational with accessory",
         [](AlertFixture&) { return GenericAlerts::informational("Checking", new QLabel("...")); },
         S::Informational,
         "Checking",
         std::nullopt,
         {ok}},
        {"error with recovery",
         [](AlertFixture& f) {
             AlertError error{"HarborlineVPNError",
                              5129,
                              "<b>Reconnect failed</b>",
                              {{AlertError::RecoverySuggestionKey, "Check your network."},
                               {AlertError::RecoveryOptionsKey, QStringList{"Open Help", "Close"}}}};
             return GenericAlerts(f.environment()).error(error);
         },
         S::Warning,
         "<b>Reconnect failed</b>",
         QStringLiteral("Check your network."),
         {"Open Help", "Close"}},
        {"error without description",
         [](AlertFixture& f) {
             return GenericAlerts(f.environment()).error({"Network", -1000, {}, {}});
         },
         S::Warning,
         QStringLiteral("The operation couldn\u2019t be completed. (Network error -1000.)"),
         std::nullopt,
         {}},

        // Sign-in and account.
        {"password changed",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment()).passwordChanged(AppScreen::Dashboard, f.tracker());
         },
         S::Informational,
         K("alert.password.changed.title"),
         K("alert.password.changed.message"),
         {K("alert.password.changed.button.one"), K("alert.password.changed.button.two")}},
        {"logout confirmation",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).logoutConfirmation(); },
         S::Informational,
         "Caution",
         QStringLiteral("Are you sure you want to logout from HarborlineVPN?"),
         {"Yes", "No"}},
        {"subscription required",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).subscriptionRequired(); },
         S::Informational,
         "Subscription Required",
         K("no.paid.user"),
         {"Buy Now", "Cancel"}},
        {"user info failed",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .userInfoFailed(AppScreen::Login, failedFetchError(), f.tracker(), {});
         },
         S::Informational,
         K("alert.title.something.went.wrong"),
         K("user.info.failed"),
         {"Retry", ok}},
        {"vpn password failed",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .vpnPasswordFailed(AppScreen::Login, failedFetchError(), f.tracker(), {});
         },
         S::Informational,
         K("alert.title.something.went.wrong"),
         K("vpn.password.failed"),
         {"Retry", "Cancel"}},
        {"import token failed",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .importTokenFailed(AppScreen::Login, failedFetchError(), f.tracker());
         },
         S::Informational,
         K("alert.title.something.went.wrong"),
         K("import.token.failed"),
         {ok}},
        {"migration consent failed",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment()).migrationConsentFailed(AppScreen::Login, f.tracker(), {});
         },
         S::Informational,
         K("alert.title.pardon"),
         K("migrate.consent.failed"),
         {"Proceed", "Logout"}},
        {"generic error",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).genericError(); },
         S::Informational,
         K("alert.title.error"),
         K("no.subscription"),
         {ok}},
        {"account expired renew",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).accountExpiredRenew(); },
         S::Informational,
         "Account is Expired",
         QStringLiteral("Your subscription has expired. Renew now to enjoy safe and secure connection."),
         {"Renew Now", "Cancel"}},
        {"account expired, stored reason, one account",
         [](AlertFixture& f) {
             f.signIn(1);
             f.user().setExpiryReason(QStringLiteral("Your card was declined <a href=x>."));
             return AccountAlerts(f.environment())
                 .accountExpired(f.user(), f.preservedPreferences(), ExpiryPopupSource::Login, f.tracker());
         },
         S::Informational,
         K("user.expire.popup.title"),
         QStringLiteral("Your card was declined <a href=x>."),
         {K("user.expire.popup.button.one"), K("user.expire.popup.button.two")}},
        {"account expired, stored reason, three accounts",
         [](AlertFixture& f) {
             f.signIn(3);
             f.user().setExpiryReason(QStringLiteral("Card declined."));
             return AccountAlerts(f.environment())
                 .accountExpired(f.user(), f.preservedPreferences(), ExpiryPopupSource::Login, f.tracker());
         },
         S::Informational,
         K("user.expire.popup.title"),
         "Card declined." + K("expiry.message.addition"),
         {K("user.expire.popup.button.one"), K("user.expire.popup.button.two"),
          K("user.expire.popup.button.three")}},
        {"account expired, empty reason",
         [](AlertFixture& f) {
             f.signIn(1);
             f.user().setExpiryReason(QString());
             return AccountAlerts(f.environment())
                 .accountExpired(f.user(), f.preservedPreferences(), ExpiryPopupSource::Login, f.tracker());
         },
         S::Informational,
         K("user.expire.popup.title"),
         K("user.expire.message"),
         {K("user.expire.popup.button.one"), K("user.expire.popup.button.two")}},
        {"account disabled, one account",
         [](AlertFixture& f) {
             f.signIn(1);
             return AccountAlerts(f.environment()).accountDisabled(f.preservedPreferences());
         },
         S::Informational,
         K("user.disable.popup.title"),
         K("user.disable.message"),
         {K("user.disable.popup.button.one"), K("user.disable.popup.button.two")}},
        {"account disabled, two accounts",
         [](AlertFixture& f) {
             f.signIn(2);
             return AccountAlerts(f.environment()).accountDisabled(f.preservedPreferences());
         },
         S::Informational,
         K("user.disable.popup.title"),
         K("user.disable.message"),
         {K("user.disable.popup.button.one"), K("user.disable.popup.button.two"),
          K("user.disable.popup.button.three")}},

        // Settings.
        {"data store upgraded",
         [](AlertFixture& f) { return SettingsAlerts(f.environment()).dataStoreUpgraded(); },
         S::Informational,
         K("data.store.version.upgraded.alert.title"),
         K("data.store.version.upgraded.alert.message"),
         {}},
        {"clear preferences",
         [](AlertFixture& f) {
             return SettingsAlerts(f.environment())
                 .clearPreferences(f.preservedPreferences(), &f.settingsWindow);
         },
         S::Warning,
         K("clear.preference.alert.title"),
         K("clear.preference.alert.message"),
         {K("clear.preference.alert.button.one"), K("clear.preference.alert.button.two")}},
        {"automatic protocol disable",
         [](AlertFixture& f) {
             return SettingsAlerts(f.environment()).automaticProtocolDisable(&f.settingsWindow, {});
         },
         S::Warning,
         K("automatic.disable.alert.heading"),
         K("automatic.disable.alert.message"),
         {K("automatic.disable.alert.button.one"), K("automatic.disable.alert.button.two")}},
        {"fallback disable",
         [](AlertFixture& f) {
             return SettingsAlerts(f.environment()).fallbackDisable(&f.settingsWindow, {});
         },
         S::Warning,
         "Warning!",
         QStringLiteral(
             "By disabling the Fall-Back feature, you might experience connectivity issues. Are you "
             "sure you wish to proceed?"),
         {K("automatic.disable.alert.button.one"), K("automatic.disable.alert.button.two")}},
        {"change language",
         [](AlertFixture& f) { return SettingsAlerts(f.environment()).changeLanguage(&f.settingsWindow); },
         S::Informational,
         K("setting.change.language.alert.title"),
         K("setting.change.language.alert.message"),
         {K("setting.change.language.alert.button.one"), K("setting.change.language.alert.button.two")}},
        {"update while connected",
         [](AlertFixture& f) { return SettingsAlerts(f.environment()).updateWhileConnected(); },
         S::Warning,
         "Warning",
         QStringLiteral("You are currently connected to VPN. Please disconnect first to check for updates."),
         {ok}},
        {"clear preferences while connected",
         [](AlertFixture& f) { return SettingsAlerts(f.environment()).clearPreferencesWhileConnected(); },
         S::Warning,
         K("clear.preference.alert.connected.title"),
         K("clear.preference.alert.connected.message"),
         {K("clear.preference.alert.connected.button.one")}},
        {"protocol change reconnect",
         [](AlertFixture& f) {
             return SettingsAlerts(f.environment())
                 .protocolChangeReconnect(
                     &f.settingsWindow, "clear.preference.alert.connected.message", f.tracker(),
                     Server("de", "Germany", KeelDataFetcherTypes::ServerType::Country, "de"),
                     KeelTypes::ConnectVia::Country, KeelTypes::SelectedInterfaceScreen::Dashboard,
                     KeelTypes::SelectedInterface::Recent, f.preservedPreferences(), {});
         },
         S::Informational,
         K("alert.protocol.change.reconnect.title"),
         K("clear.preference.alert.connected.message"),
         {K("alert.protocol.change.reconnect.button.one"), K("alert.protocol.change.reconnect.button.two")}},

        // Engagement.
        {"character limit",
         [](AlertFixture& f) { return EngagementAlerts(f.environment()).characterLimitExceeded(); },
         S::Informational,
         "Warning!",
         K("character.limit.exceeded.messsage"),
         {ok}},
        {"submit ticket",
         [](AlertFixture& f) {
             return EngagementAlerts(f.environment()).submitTicket(QStringLiteral("%2 T-77"));
         },
         S::Informational,
         K("submit.ticket.popup.title"),
         L10n::text("submit.ticket.popup.message %@").replace("%1", "%2 T-77"),
         {ok}},
        {"refer a friend",
         [](AlertFixture& f) {
             return EngagementAlerts(f.environment())
                 .referAFriend(f.preservedPreferences(), f.user(), f.tracker());
         },
         S::Informational,
         K("alert.refer.a.friend.title"),
         K("alert.refer.a.friend.message"),
         {K("alert.refer.a.friend.button.one"), K("alert.refer.a.friend.button.two")}},
        {"rate on store",
         [](AlertFixture& f) {
             return EngagementAlerts(f.environment())
                 .rateOnStore(true, f.preservedPreferences(), f.tracker());
         },
         S::Informational,
         K("alert.rate.on.store.title"),
         K("alert.rate.on.store.message"),
         {K("alert.rate.on.store.button.one"), K("alert.rate.on.store.button.two"),
          K("alert.rate.on.store.button.three")}},

        // Connection.
        {"kill switch unable to connect",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment())
                 .killSwitchUnableToConnect(new QLabel("0:30"), {}, f.appPreferences(), f.tracker());
         },
         S::Warning,
         K("alert.iks.UTC.title"),
         K("alert.iks.UTC.message"),
         {K("alert.iks.UTC.button.one"), K("alert.iks.UTC.button.two")}},
        {"kill switch cannot change",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment()).killSwitchCannotChange(&f.settingsWindow);
         },
         S::Informational,
         K("alert.iks.cannot.change.title"),
         K("alert.iks.cannot.change.message"),
         {}},
        {"vpn cancel",
         [](AlertFixture& f) { return ConnectionAlerts(f.environment()).vpnCancel(f.engine, f.tracker()); },
         S::Informational,
         K("alert.vpn.cancel.title"),
         K("alert.vpn.cancel.message"),
         {K("alert.vpn.cancel.button.one"), K("alert.vpn.cancel.button.two")}},
        {"dedicated ip details",
         [](AlertFixture& f) { return ConnectionAlerts(f.environment()).dedicatedIpDetails(); },
         S::Informational,
         K("connection.details.dedicated.ip.title"),
         K("connection.details.dedicated.ip.message"),
         {K("ok")}},
        {"dedicated ip in use",
         [](AlertFixture& f) { return ConnectionAlerts(f.environment()).dedicatedIpInUse({}); },
         S::Informational,
         "The IP is already in use!",
         QStringLiteral(
             "You can only connect to your dedicated IP on one device at a time. Click Kill Session to "
             "establish the connection on this device."),
         {"Kill Session", "No"}},
        {"dedicated protocol not supported, OpenVPN over UDP",
         [](AlertFixture& f) {
             f.signIn();
             f.preservedPreferences().setSelectedProtocol(VPNProtocol::UDP);
             return ConnectionAlerts(f.environment())
                 .dedicatedProtocolNotSupported(f.preservedPreferences(), {});
         },
         S::Informational,
         K("alert.dedicated.protocol.not.supported.title"),
         L10n::text("alert.dedicated.protocol.not.supported.message %@").replace("%1", "UDP"),
         {K("alert.dedicated.protocol.button.one"), K("alert.dedicated.protocol.button.two")}},
        {"connection over connection",
         [](AlertFixture& f) {
             KeelConnectRequest request;
             request.server = AlertFixture::server("Germany");
             return ConnectionAlerts(f.environment()).connectionOverConnection(request);
         },
         S::Informational,
         K("coc.alert.title"),
         K("coc.alert.message"),
         {K("coc.alert.button.one"), K("coc.alert.button.two")}},
        {"already connected",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment())
                 .trackedAlert(KeelTypes::ConnectVia::Country, KeelTypes::SelectedInterface::List,
                               KeelTypes::SelectedInterfaceScreen::Location, "Germany");
         },
         S::Informational,
         K("coc.same.location.alert.title"),
         K("coc.same.location.alert.message"),
         {}},
        {"switch server",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment()).switchServer(f.appPreferences(), f.tracker());
         },
         S::Informational,
         K("switch.server.alert.title"),
         K("switch.server.alert.message"),
         {K("switch.server.alert.button.one"), K("switch.server.alert.button.two")}},
        {"no other server",
         [](AlertFixture& f) { return ConnectionAlerts(f.environment()).noOtherServer(); },
         S::Informational,
         K("switch.server.none.alert.title"),
         K("switch.server.none.alert.message"),
         {}},
        {"request location",
         [](AlertFixture& f) { return ConnectionAlerts(f.environment()).requestLocation("ice", "none", {}); },
         S::Informational,
         K("request.location.alert.title"),
         std::nullopt,
         {K("request.location.alert.button.one"), K("request.location.alert.button.two")}},
    };
}

} // namespace

TEST(AlertTextsTest, EveryBuilderShowsItsTitleMessageAndButtonsInOrder) {
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        AlertFixture fixture;
        const std::optional<AlertDescription> alert = c.build(fixture);
        ASSERT_TRUE(alert.has_value());
        EXPECT_EQ(alert->style, c.style);
        EXPECT_EQ(alert->title, c.title);
        EXPECT_EQ(alert->message, c.message);
        EXPECT_EQ(alert->buttons, c.buttons);
        EXPECT_TRUE(fixture.log->isEmpty())
            << "building has no effect: " << fixture.log->join("; ").toStdString();
    }
}

TEST(AlertTextsTest, BuildersWithoutButtonsShowOneOkThatAnswersFirst) {
    AlertFixture fixture;
    const AlertDescription alert = SettingsAlerts(fixture.environment()).dataStoreUpgraded();
    EXPECT_EQ(alert.shownButtons(), QStringList{"OK"});
}

TEST(AlertTextsTest, ProtocolChangeWithoutAWindowShowsNothing) {
    AlertFixture fixture;
    const std::optional<AlertDescription> alert =
        SettingsAlerts(fixture.environment())
            .protocolChangeReconnect(nullptr, "alert.protocol.change.reconnect.title", fixture.tracker(),
                                     *AlertFixture::server("Germany"), KeelTypes::ConnectVia::Country,
                                     KeelTypes::SelectedInterfaceScreen::Dashboard,
                                     KeelTypes::SelectedInterface::Recent, fixture.preservedPreferences(),
                                     {});
    EXPECT_FALSE(alert.has_value());
    EXPECT_TRUE(fixture.log->isEmpty());
}

TEST(AlertTextsTest, AccessoriesAreTheCallersViewOrTheCommentField) {
    AlertFixture fixture;
    auto* countdown = new QLabel("0:30");
    QWidget dashboard;
    countdown->setParent(&dashboard);
    const AlertDescription killSwitch =
        ConnectionAlerts(fixture.environment())
            .killSwitchUnableToConnect(countdown, {}, fixture.appPreferences(), fixture.tracker());
    EXPECT_EQ(killSwitch.accessory.get(), countdown);
    EXPECT_EQ(countdown->parentWidget(), nullptr) << "taken over, so the dashboard does not delete it twice";

    const AlertDescription request =
        ConnectionAlerts(fixture.environment()).requestLocation("ice", "none", {});
    const auto* field = qobject_cast<QLineEdit*>(request.accessory.get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->size(), QSize(275, 50));
    EXPECT_EQ(field->placeholderText(), K("request.location.alert.comment.field.placeholder"));
}
