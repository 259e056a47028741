// Every alert's answers, from (builder, answer) to what happened: analytics
// events with their properties (the "shown" events first), pages opened,
// notifications posted, engine calls, the caller's callbacks, and the
// stored state the answer changed.
#include "AccountAlerts.h"
#include <AlertAddresses.h>
#include "AlertFixture.h"
#include "ConnectionAlerts.h"
#include "EngagementAlerts.h"
#include "GenericAlerts.h"
#include "SettingsAlerts.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr int First = AlertDescription::FirstButton;
constexpr int Second = AlertDescription::SecondButton;
constexpr int Third = AlertDescription::ThirdButton;
constexpr int Stopped = AlertDescription::Stopped;

using Build = std::function<std::optional<AlertDescription>(AlertFixture&)>;

struct AnswerCase {
    const char* name;
    Build build;
    int response;
    QStringList effects;
    // Runs after the answer (time passing, engine states arriving).
    std::function<void(AlertFixture&)> after = nullptr;
};

// A caller's callback that leaves a line in the log.
std::function<void()> note(AlertFixture& f, const QString& line) {
    return [log = f.log, line] { log->append(line); };
}
std::function<void(bool)> noteBool(AlertFixture& f, const QString& name) {
    return [log = f.log, name](bool value) { log->append(name + (value ? "(true)" : "(false)")); };
}

AlertError fetchError() {
    return AlertError{QStringLiteral("HarborlineVPNError"), 1046, QStringLiteral("Not found"), {}};
}

AlertError errorWithRecovery(const QString& recovery) {
    return AlertError{"HarborlineVPNError",
                      5129,
                      "Reconnect failed",
                      {{AlertError::RecoveryAttempterKey, QStringList{recovery}}}};
}

QString event(const QString& name, const QVariantMap& properties) {
    return "event " + name + ' ' + RecordingEventTracking::describe(properties);
}

QString fetchFailed(const QString& method, const QString& action) {
    return event("app_fail_fetch_user_details",
                 {{"action", action}, {"error_code", 1046}, {"method", method}, {"reason", "Not found"}});
}

QString logout(const QString& screen, const QString& reason) {
    return event("app_logout", {{"reason", reason}, {"selected_interface_screen", screen}});
}

QVariantMap cocProperties(const QString& current) {
    return {{"connect_via", "Country"},
            {"currently_connected_location", current},
            {"selected_interface", "List"},
            {"selected_interface_screen", "Location"},
            {"selected_location", "Germany"}};
}

KeelConnectRequest
germanyRequest(KeelDataFetcherTypes::ServerType type = KeelDataFetcherTypes::ServerType::Country) {
    KeelConnectRequest request;
    request.server = AlertFixture::server("Germany", type);
    request.connectVia = KeelTypes::ConnectVia::Country;
    request.screen = KeelTypes::SelectedInterfaceScreen::Location;
    request.selectedInterface = KeelTypes::SelectedInterface::List;
    request.checkRunningConnection = false;
    return request;
}

const QString ConnectGermany =
    "engine connect Germany via=Country screen=Location by=User interface=List check=no";
const QString ConnectParisAgain =
    "engine connect Paris via=City screen=Location by=User interface=SwitchServer check=no";

Build expired(int accounts, int via) {
    return [accounts, via](AlertFixture& f) {
        f.signIn(accounts);
        f.user().setBillingCycle(QStringLiteral("monthly"));
        return AccountAlerts(f.environment())
            .accountExpired(f.user(), f.preservedPreferences(), static_cast<ExpiryPopupSource>(via),
                            f.tracker());
    };
}
const QString ExpiredShown = event(
    "app_expiry_popup_shown", {{"billing_cycle", "monthly"}, {"payment_gateway", ""}, {"via", "app launch"}});

Build disabled(int accounts) {
    return [accounts](AlertFixture& f) {
        f.signIn(accounts);
        return AccountAlerts(f.environment()).accountDisabled(f.preservedPreferences());
    };
}

Build protocolChange(bool automatic) {
    return [automatic](AlertFixture& f) {
        f.signIn();
        f.storeLastConnection("Paris", "dc-1");
        f.preservedPreferences().setSelectedProtocol(VPNProtocol::WireGuard);
        f.preservedPreferences().setAutomaticProtocol(automatic);
        return SettingsAlerts(f.environment())
            .protocolChangeReconnect(&f.settingsWindow, "alert.protocol.change.reconnect.title", f.tracker(),
                                     *AlertFixture::server("Germany"), KeelTypes::ConnectVia::Country,
                                     KeelTypes::SelectedInterfaceScreen::Dashboard,
                                     KeelTypes::SelectedInterface::Recent, f.preservedPreferences(),
                                     noteBool(f, "completion"));
    };
}
QString protocolShown(const QString& protocol) {
    return event("app_view_protocol_switch_reconnect_popup", {{"connect_via", "Country"},
                                                              {"current_protocol_name", protocol},
                                                              {"currently_connected_location", "Paris"},
                                                              {"selected_interface", "Recent"},
                                                              {"selected_interface_screen", "Dashboard"},
                                                              {"selected_location", "Germany"}});
}

Build rate(bool popup) {
    return [popup](AlertFixture& f) {
        return EngagementAlerts(f.environment()).rateOnStore(popup, f.preservedPreferences(), f.tracker());
    };
}
QString rated(const QString& action, const QString& type) {
    return event("app_store_rating", {{"action", action}, {"prompt-type", type}});
}

Build killSwitch(bool withLastConnection) {
    return [withLastConnection](AlertFixture& f) {
        if (withLastConnection)
            f.storeLastConnection("Paris", "dc-1", KeelTypes::SelectedInterface::Favorite);
        return ConnectionAlerts(f.environment())
            .killSwitchUnableToConnect(new QLabel("0:30"), note(f, "stop countdown"), f.appPreferences(),
                                       f.tracker());
    };
}

Build overConnection(int status,
                     KeelDataFetcherTypes::ServerType type = KeelDataFetcherTypes::ServerType::Country) {
    return [status, type](AlertFixture& f) {
        f.engine->status = status;
        f.storeLastConnection("Paris", "dc-1");
        return ConnectionAlerts(f.environment()).connectionOverConnection(germanyRequest(type));
    };
}
const QString CocShown = event("app_view_connection_over_connection_popup", cocProperties("Paris"));
const QString CocAccepted = event("app_accept_connection_over_connection_popup", cocProperties("Paris"));

void tunnelGoesDown(AlertFixture& f) {
    f.postState(KeelConnectionState::Disconnecting);
    f.clock.advance(0ms);
    f.log->append("-- tunnel down");
    f.postState(KeelConnectionState::Disconnected);
    f.clock.advance(0ms);
}

Build switchServer(std::optional<QString> nas, std::optional<QVariantList> excluded = std::nullopt,
                   bool lastConnection = true) {
    return [nas, excluded, lastConnection](AlertFixture& f) {
        f.defaults->set(AppPreferences::MixpanelConnectedPropertiesKey, QVariantMap{{"server", "paris-1"}});
        if (lastConnection)
            f.storeLastConnection("Paris", nas);
        if (excluded)
            f.defaults->set(AppPreferences::ExcludedIdentifiersForSwitchServerKey, *excluded);
        return ConnectionAlerts(f.environment()).switchServer(f.appPreferences(), f.tracker());
    };
}
QString switchEvent(const char* name) {
    return event(name, {{"server", "paris-1"}});
}

Build requestLocation(const QString& comment) {
    return [comment](AlertFixture& f) {
        AlertDescription alert =
            ConnectionAlerts(f.environment()).requestLocation("ice", "P2P, Streaming", note(f, "completion"));
        qobject_cast<QLineEdit*>(alert.accessory.get())->setText(comment);
        return alert;
    };
}

std::vector<AnswerCase> answerCases() {
    return {
        // The error alert opens only a whole http(s) recovery link.
        {"error, whole link, first button",
         [](AlertFixture& f) {
             return GenericAlerts(f.environment())
                 .error(errorWithRecovery("https://help.harborlinevpn.com/reconnect"));
         },
         First,
         {"open https://help.harborlinevpn.com/reconnect"}},
        {"error, link among words",
         [](AlertFixture& f) {
             return GenericAlerts(f.environment())
                 .error(errorWithRecovery("see https://help.harborlinevpn.com now"));
         },
         First,
         {}},
        {"error, whole link, second button",
         [](AlertFixture& f) {
             return GenericAlerts(f.environment())
                 .error(errorWithRecovery("https://help.harborlinevpn.com/"));
         },
         Second,
         {}},

        // Sign-in and account.
        {"password changed, sign in again",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment()).passwordChanged(AppScreen::Dashboard, f.tracker());
         },
         First,
         {logout("Dashboard", "password changed"), "sign out"}},
        {"password changed, cancel",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment()).passwordChanged(AppScreen::Dashboard, f.tracker());
         },
         Second,
         {}},
        {"logout confirmed",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).logoutConfirmation(); },
         First,
         {"sign out"}},
        {"logout declined",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).logoutConfirmation(); },
         Second,
         {}},
        {"subscription required, buy now",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).subscriptionRequired(); },
         First,
         {"open " + AlertAddresses::pricing() + " +app items"}},
        {"subscription required, cancel",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).subscriptionRequired(); },
         Second,
         {}},
        {"user info failed on Login, retry",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .userInfoFailed(AppScreen::Login, fetchError(), f.tracker(), note(f, "retry"));
         },
         First,
         {fetchFailed("fa_login", "user info"),
          event("app_click_retry_fetch_user_details", {{"action", "user info"}, {"method", "fa_login"}}),
          "retry"}},
        {"user info failed elsewhere, OK signs out",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .userInfoFailed(AppScreen::Profile, fetchError(), f.tracker(), note(f, "retry"));
         },
         Second,
         {fetchFailed("fa_already_logged_in", "user info"), logout("Profile", "fetch user details failed"),
          "sign out"}},
        {"vpn password failed, cancel signs out",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .vpnPasswordFailed(AppScreen::Login, fetchError(), f.tracker(), note(f, "retry"));
         },
         Second,
         {fetchFailed("fa_login", "vpn password"), logout("Login", "vpn password error"), "sign out"}},
        {"vpn password failed, ended by the application",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .vpnPasswordFailed(AppScreen::Login, fetchError(), f.tracker(), note(f, "retry"));
         },
         Stopped,
         {fetchFailed("fa_login", "vpn password")}},
        {"import token failed, OK",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .importTokenFailed(AppScreen::Login, fetchError(), f.tracker());
         },
         First,
         {fetchFailed("fa_already_logged_in", "import token"), logout("Login", "fa migration failed"),
          "sign out"}},
        {"migration consent, proceed",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .migrationConsentFailed(AppScreen::Login, f.tracker(), noteBool(f, "completion"));
         },
         First,
         {event("app_view_migration_popup", {{"action", "email"}, {"login_via", "Login"}}),
          event("app_proceed_migration", {{"action", "email"}, {"login_via", "Login"}}),
          "completion(false)"}},
        {"migration consent, logout",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .migrationConsentFailed(AppScreen::Login, f.tracker(), noteBool(f, "completion"));
         },
         Second,
         {event("app_view_migration_popup", {{"action", "email"}, {"login_via", "Login"}}),
          logout("Login", "profile"), "sign out", "completion(true)"}},
        {"migration consent, ended without a button",
         [](AlertFixture& f) {
             return AccountAlerts(f.environment())
                 .migrationConsentFailed(AppScreen::Login, f.tracker(), noteBool(f, "completion"));
         },
         Stopped,
         {event("app_view_migration_popup", {{"action", "email"}, {"login_via", "Login"}})}},
        {"expired renew, renew now",
         [](AlertFixture& f) { return AccountAlerts(f.environment()).accountExpiredRenew(); },
         First,
         {"open " + AlertAddresses::membersHome() + " +app items"}},
        {"expired, first button renews",
         expired(1, 2),
         First,
         {ExpiredShown, "open " + AlertAddresses::membersHome() + " +app items"}},
        {"expired, second button closes", expired(3, 2), Second, {ExpiredShown}},
        {"expired, third button shows the accounts",
         expired(3, 2),
         Third,
         {ExpiredShown, "post ShowVPNAccountsNotification"}},
        {"disabled, first button opens the website",
         disabled(1),
         First,
         {"open " + AlertAddresses::websiteHome() + " +app items"}},
        {"disabled, third button with one account", disabled(1), Third, {}},
        {"disabled, third button with two accounts",
         disabled(2),
         Third,
         {"post ShowVPNAccountsNotification"}},

        // Settings.
        {"clear preferences, clear",
         [](AlertFixture& f) {
             f.signIn();
             return SettingsAlerts(f.environment())
                 .clearPreferences(f.preservedPreferences(), &f.settingsWindow);
         },
         First,
         {"post PreferencesRefreshed"}},
        {"clear preferences, cancel",
         [](AlertFixture& f) {
             f.signIn();
             return SettingsAlerts(f.environment())
                 .clearPreferences(f.preservedPreferences(), &f.settingsWindow);
         },
         Second,
         {}},
        {"automatic protocol off, proceed",
         [](AlertFixture& f) {
             return SettingsAlerts(f.environment())
                 .automaticProtocolDisable(&f.settingsWindow, noteBool(f, "completion"));
         },
         First,
         {"completion(true)"}},
        {"automatic protocol off, cancel",
         [](AlertFixture& f) {
             return SettingsAlerts(f.environment())
                 .automaticProtocolDisable(&f.settingsWindow, noteBool(f, "completion"));
         },
         Second,
         {"completion(false)"}},
        {"fall-back off, ended without a button",
         [](AlertFixture& f) {
             return SettingsAlerts(f.environment())
                 .fallbackDisable(&f.settingsWindow, noteBool(f, "completion"));
         },
         Stopped,
         {"completion(false)"}},
        {"fall-back off, proceed",
         [](AlertFixture& f) {
             return SettingsAlerts(f.environment())
                 .fallbackDisable(&f.settingsWindow, noteBool(f, "completion"));
         },
         First,
         {"completion(true)"}},
        {"change language, restart",
         [](AlertFixture& f) { return SettingsAlerts(f.environment()).changeLanguage(&f.settingsWindow); },
         First,
         {"relaunch after 1000 ms"}},
        {"change language, cancel",
         [](AlertFixture& f) { return SettingsAlerts(f.environment()).changeLanguage(&f.settingsWindow); },
         Second,
         {}},
        {"protocol change, automatic, reconnect",
         protocolChange(true),
         First,
         {protocolShown("Automatic"), "completion(true)"}},
        {"protocol change, WireGuard chosen, later",
         protocolChange(false),
         Second,
         {protocolShown("WireGuard"), "completion(false)"}},
        {"protocol change, ended without a button",
         protocolChange(false),
         Stopped,
         {protocolShown("WireGuard")}},

        // Engagement.
        {"refer a friend, refer",
         [](AlertFixture& f) {
             f.signIn();
             f.user().setLoginMethod(User::LoginMethod::Username);
             return EngagementAlerts(f.environment())
                 .referAFriend(f.preservedPreferences(), f.user(), f.tracker());
         },
         First,
         {"open " + AlertAddresses::inviteFriend() + " sUsername=vpn-alice",
          event("app_refer_a_friend", {{"referred", true}}), "referredAFriend set"}},
        {"refer a friend, not now",
         [](AlertFixture& f) {
             f.signIn();
             return EngagementAlerts(f.environment())
                 .referAFriend(f.preservedPreferences(), f.user(), f.tracker());
         },
         Second,
         {event("app_refer_a_friend", {{"referred", false}})}},
        {"rate, five stars from the pop-up",
         rate(true),
         First,
         {rated("Rate 5 Stars", "popup"), "ratedOnStore set"}},
        {"rate, remind later in session", rate(false), Second, {rated("Remind Later", "in-session")}},
        {"rate, do not ask again",
         rate(false),
         Third,
         {rated("Do not ask again", "in-session"), "ratedOnStore set"}},
        {"rate, ended without a button", rate(true), Stopped, {}},

        // Connection.
        {"kill switch, try again", killSwitch(true), First, {"stop countdown", "engine reconnect"}},
        {"kill switch, resume internet",
         killSwitch(true),
         Second,
         {"stop countdown", "release kill switch",
          event("app_resume_internet_iks", {{"selected_interface", "Favorite"}})}},
        {"kill switch, resume internet without a last connection",
         killSwitch(false),
         Second,
         {"stop countdown", "release kill switch",
          event("app_resume_internet_iks", {{"selected_interface", ""}})}},
        {"kill switch, ended without a button", killSwitch(true), Stopped, {"stop countdown"}},
        {"vpn cancel, cancel the dial",
         [](AlertFixture& f) { return ConnectionAlerts(f.environment()).vpnCancel(f.engine, f.tracker()); },
         First,
         {"release kill switch", "engine cancel",
          event("app_resume_internet_iks", {{"selected_interface", "Connection Cancel Button"}}),
          "lastVPNStateConnected cleared"}},
        {"vpn cancel, keep connecting",
         [](AlertFixture& f) { return ConnectionAlerts(f.environment()).vpnCancel(f.engine, f.tracker()); },
         Second,
         {}},
        {"dedicated ip in use, kill session",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment()).dedicatedIpInUse(note(f, "kill session"));
         },
         First,
         {"kill session"}},
        {"dedicated ip in use, no",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment()).dedicatedIpInUse(note(f, "kill session"));
         },
         Second,
         {}},
        {"dedicated protocol, continue",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment())
                 .dedicatedProtocolNotSupported(f.preservedPreferences(), note(f, "completion"));
         },
         First,
         {"completion"}},
        {"dedicated protocol, cancel",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment())
                 .dedicatedProtocolNotSupported(f.preservedPreferences(), note(f, "completion"));
         },
         Second,
         {}},
        {"connection over connection, declined", overConnection(3), Second, {CocShown}},
        {"connection over connection, nothing running: connects at once",
         overConnection(1),
         First,
         {CocShown, CocAccepted, ConnectGermany}},
        {"connection over connection, connected: disconnects, connects once the tunnel is down",
         overConnection(3),
         First,
         {CocShown, CocAccepted, "engine disconnect", "-- tunnel down", ConnectGermany,
          "lastVPNStateConnected cleared"},
         tunnelGoesDown},
        {"connection over connection, dialling: cancels, connects once the tunnel is down",
         overConnection(2),
         First,
         {CocShown, CocAccepted, "engine cancel", "-- tunnel down", ConnectGermany,
          "lastVPNStateConnected cleared"},
         tunnelGoesDown},
        {"connection over connection, dedicated IP: stops the tunnel, connects nothing",
         overConnection(3, KeelDataFetcherTypes::ServerType::DedicatedIp),
         First,
         {CocShown, CocAccepted, "engine disconnect", "-- tunnel down", "lastVPNStateConnected cleared"},
         [](AlertFixture& f) {
             tunnelGoesDown(f);
             f.clock.advance(60s);
         }},
        {"already connected",
         [](AlertFixture& f) {
             return ConnectionAlerts(f.environment())
                 .trackedAlert(KeelTypes::ConnectVia::Country, KeelTypes::SelectedInterface::List,
                               KeelTypes::SelectedInterfaceScreen::Location, "Germany");
         },
         First,
         {event("app_view_already_connected_popup", cocProperties(""))}},
        {"switch server, declined",
         switchServer("dc-7"),
         Second,
         {switchEvent("app_view_switch_server_popup"), switchEvent("app_cancel_switch_server_popup")}},
        {"switch server, accepted",
         switchServer("dc-7"),
         First,
         {switchEvent("app_view_switch_server_popup"), switchEvent("app_accept_switch_server_popup"),
          ConnectParisAgain, "excluded [dc-7]"}},
        {"switch server, accepted without a data centre",
         switchServer(std::nullopt),
         First,
         {switchEvent("app_view_switch_server_popup"), switchEvent("app_accept_switch_server_popup"),
          switchEvent("app_empty_nas_identifier"), ConnectParisAgain, "excluded []"}},
        {"switch server, the excluded list keeps each data centre once and no empty ones",
         switchServer("dc-7", QVariantList{"dc-1", "", "dc-7", "dc-1"}),
         First,
         {switchEvent("app_view_switch_server_popup"), switchEvent("app_accept_switch_server_popup"),
          ConnectParisAgain, "excluded [dc-1,dc-7]"}},
        {"switch server, accepted without a last connection",
         switchServer("dc-7", std::nullopt, false),
         First,
         {switchEvent("app_view_switch_server_popup"), switchEvent("app_accept_switch_server_popup")}},
        {"request location, submit",
         requestLocation("Reykjavik, please"),
         First,
         {event("app_submit_request_location_comments", {{"comments", "Reykjavik, please"},
                                                         {"search_bar_content", "ice"},
                                                         {"search_filter", "P2P, Streaming"}}),
          "completion"}},
        {"request location, cancel", requestLocation("Reykjavik"), Second, {"completion"}},
    };
}

} // namespace

TEST(AlertAnswersTest, EveryAnswerHasItsEffects) {
    for (const AnswerCase& c : answerCases()) {
        SCOPED_TRACE(c.name);
        AlertFixture fixture;
        std::optional<AlertDescription> alert = c.build(fixture);
        ASSERT_TRUE(alert.has_value());
        fixture.log->clear();
        fixture.alert().show(std::move(*alert));
        ASSERT_EQ(fixture.presenter->shown.size(), 1u);
        fixture.presenter->answer(c.response);
        if (c.after)
            c.after(fixture);
        EXPECT_EQ(fixture.effects(), c.effects);
    }
}

// Switch Server at a location with no other server took the tunnel down and
// found nothing (5001), and its data centre stayed out of every later dial
// of the location: the engine is asked first, and without another server
// nothing changes and the user is told.
TEST(AlertAnswersTest, SwitchServerGoesOnlyWhereTheEngineKnowsAnotherServer) {
    struct Case {
        const char* name;
        bool anotherServer;
        QStringList effects;
        QStringList notices;
    };
    const QString noOther = ConnectionAlerts().noOtherServer().title;
    const Case cases[] = {
        {"another server",
         true,
         {switchEvent("app_view_switch_server_popup"), switchEvent("app_accept_switch_server_popup"),
          ConnectParisAgain, "excluded [dc-1,dc-7]"},
         {}},
        {"no other server",
         false,
         {switchEvent("app_view_switch_server_popup"), switchEvent("app_accept_switch_server_popup"),
          "excluded [dc-1]"},
         {noOther}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertFixture f;
        f.engine->anotherServer = c.anotherServer;
        f.defaults->set(AppPreferences::MixpanelConnectedPropertiesKey, QVariantMap{{"server", "paris-1"}});
        f.storeLastConnection("Paris", "dc-7");
        f.defaults->set(AppPreferences::ExcludedIdentifiersForSwitchServerKey, QVariantList{"dc-1"});
        f.log->clear();
        f.alert().show(
            ConnectionAlerts(f.environment()).switchServer(f.appPreferences(), f.tracker(), f.presenter));
        ASSERT_EQ(f.presenter->shown.size(), 1u);
        // Out of the list first: the answer adds to it.
        const AlertDescription question = std::move(f.presenter->shown.front());
        question.respond(First);
        EXPECT_EQ(f.effects(), c.effects);
        QStringList notices;
        for (std::size_t i = 1; i < f.presenter->shown.size(); ++i)
            notices.append(f.presenter->shown[i].title);
        EXPECT_EQ(notices, c.notices);
    }
}
