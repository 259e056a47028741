// The dashboard's panels without widgets, over the simulated SDK: the
// locations table's sections, tabs and row clicks, the left panel's rows
// and connections, the connection details (traffic, attributes, port
// forwarding, add-on buttons) and the connected-location panel.
#include "EngineTest.h"

#include <AlertPresenting.h>
#include <AppMainTab.h>
#include <ConnectingServerNameValueTransformer.h>
#include <ConnectionDetailModel.h>
#include <ConnectionLocationPanelModel.h>
#include <DashboardTableModel.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <LeftPanelViewModel.h>
#include <ShellNavigation.h>
#include <StoredValues.h>

#include <QJsonDocument>
#include <QLocale>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

class PanelAlerts : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}
    std::vector<AlertDescription> shown;
};

class DashboardPanelsTest : public EngineTest {
protected:
    DashboardPanelsTest() { setUpKeel(); }
    ~DashboardPanelsTest() override { alerts->shown.clear(); }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    CountriesModel::Dependencies countries() {
        CountriesModel::Dependencies d;
        d.keelDataFetcher = fetcher();
        d.preference = [this] { return preservedPreferences(); };
        d.user = [this] { return user(); };
        d.eventTracker.emplace(eventTracker());
        d.center = &center;
        d.clock = &clock;
        d.connector.makeKeel = [this] { return keel(); };
        d.connector.alerts = alerts;
        d.connector.center = &center;
        d.connector.clock = &clock;
        d.connector.preference = [this] { return preservedPreferences(); };
        d.dedicatedIPStatus = [this](const QString&, const QString& ip, CountriesModel::StatusCompletion done) {
            statusRequests.append(ip);
            done(ApiResult<CountriesModel::DedicatedIPStatusModel>::success({false}));
        };
        return d;
    }

    std::unique_ptr<DashboardTableModel> table() {
        DashboardTableModel::Dependencies d{countries(), alerts, nullptr, [this] { return canConnect; },
                                            [this] { return vpnStatus; }};
        return std::make_unique<DashboardTableModel>(std::move(d));
    }

    void storeDedicatedIp() {
        const ServerPtr builtIn = builtInDedicatedRow();
        user().setDedicatedIPDetail(DedicatedIPDetail{builtIn->ip, QStringLiteral("DE"), *builtIn->hosts});
    }

    int dials() { return sdkCalls(QStringLiteral("connect")); }

    std::shared_ptr<PanelAlerts> alerts = std::make_shared<PanelAlerts>();
    QStringList statusRequests;
    bool canConnect = true;
    int vpnStatus = KeelVPNStatus::Disconnected;
};

// --- the locations table --------------------------------------------------------

TEST_F(DashboardPanelsTest, TheTableShowsTheTabsListInSectionOneOnly) {
    auto model = table();
    model->load();
    settle(1s);
    ASSERT_FALSE(model->locations().isEmpty()) << "the countries load";
    for (qsizetype i = 1; i < model->locations().size(); ++i)
        EXPECT_GE(model->locations()[i - 1]->priority, model->locations()[i]->priority) << "by rank";

    struct Case {
        const char* name;
        bool dedicated;
        DashboardTableModel::Tab tab;
        bool tabVisible;
        int tabWidth;
        qsizetype rows;
    };
    const qsizetype countries = model->locations().size();
    const Case cases[] = {
        {"locations, no dedicated IP", false, DashboardTableModel::Tab::Locations, false, 0, countries},
        {"dedicated tab without one: empty", false, DashboardTableModel::Tab::Dedicated, false, 0, 0},
        {"favourites tab: no table rows", false, DashboardTableModel::Tab::Favorites, false, 0, 0},
        {"locations with a dedicated IP", true, DashboardTableModel::Tab::Locations, true, 180, countries},
        {"the dedicated IP", true, DashboardTableModel::Tab::Dedicated, true, 180, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dedicated)
            storeDedicatedIp();
        else
            user().setDedicatedIPDetail(std::nullopt);
        model->load();
        settle(200ms);
        model->selectTab(c.tab);
        EXPECT_EQ(model->dedicatedTabVisible(), c.tabVisible);
        EXPECT_EQ(model->dedicatedTabWidth(), c.tabWidth);
        EXPECT_EQ(model->dedicatedTabSelected(), c.tab == DashboardTableModel::Tab::Dedicated);
        EXPECT_EQ(model->rowsInSection(0), 0);
        EXPECT_EQ(model->rowCount(), c.rows);
        EXPECT_EQ(model->sectionForRow(-1), (DashboardTableModel::Position{}));
        EXPECT_EQ(model->sectionForRow(int(c.rows)), (DashboardTableModel::Position{}));
        EXPECT_EQ(model->server(int(c.rows)), nullptr);
        if (c.rows > 0) {
            EXPECT_EQ(model->sectionForRow(0), (DashboardTableModel::Position{1, 0}));
            EXPECT_EQ(model->server(0), model->currentList().front());
        }
    }
    model->selectTag(7);
    EXPECT_EQ(model->tab(), DashboardTableModel::Tab::Dedicated) << "an unknown tag changes nothing";
    model->load();
    EXPECT_EQ(model->tab(), DashboardTableModel::Tab::Locations) << "coming on screen selects the locations";
}

TEST_F(DashboardPanelsTest, ARowClickConnectsOnlyWhenTheAccountAndTheSdkAllow) {
    storeDedicatedIp();
    auto model = table();
    model->load();
    settle(1s);
    ASSERT_FALSE(model->locations().isEmpty());
    using Click = DashboardTableModel::Click;
    struct Case {
        const char* name;
        DashboardTableModel::Tab tab;
        int row;
        bool canConnect;
        int status;
        bool extensionMissing;
        Click outcome;
        int dialled;
        int statusAsked;
    };
    const Case cases[] = {
        {"a country dials", DashboardTableModel::Tab::Locations, 0, true, KeelVPNStatus::Disconnected, false,
         Click::Connect, 1, 0},
        {"the dedicated IP asks its status first", DashboardTableModel::Tab::Dedicated, 0, true,
         KeelVPNStatus::Disconnected, false, Click::Dedicated, 1, 1},
        {"a refused account dials nothing", DashboardTableModel::Tab::Locations, 0, false,
         KeelVPNStatus::Disconnected, false, Click::Ignored, 0, 0},
        {"nothing while connecting", DashboardTableModel::Tab::Locations, 0, true, KeelVPNStatus::Connecting, false,
         Click::Ignored, 0, 0},
        {"a row past the list", DashboardTableModel::Tab::Dedicated, 1, true, KeelVPNStatus::Disconnected, false,
         Click::Ignored, 0, 0},
        {"the protocol's extension is not ready", DashboardTableModel::Tab::Locations, 0, true,
         KeelVPNStatus::Disconnected, true, Click::ProtocolNotice, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts->shown.clear();
        statusRequests.clear();
        canConnect = c.canConnect;
        vpnStatus = c.status;
        PreservedPreferences prefs = preservedPreferences();
        prefs.setAutomaticProtocol(true);
        if (c.extensionMissing) {
            prefs.setAutomaticProtocol(false);
            prefs.setSelectedProtocol(VPNProtocol::WireGuard);
            defaults->setInteger(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey), 0);
        }
        ASSERT_EQ(preservedPreferences().isSystemExtensionRequired(), c.extensionMissing);
        model->selectTab(c.tab);
        const int before = dials();
        EXPECT_EQ(model->rowClicked(c.row), c.outcome);
        settle(300ms);
        EXPECT_EQ(dials() - before, c.dialled);
        EXPECT_EQ(statusRequests.size(), c.statusAsked);
        if (c.outcome == Click::ProtocolNotice) {
            ASSERT_EQ(alerts->shown.size(), 1u);
            EXPECT_EQ(alerts->shown.front().message,
                      L10n::format("wiregurad.beta.information.details", {QStringLiteral("WireGuard")}));
        } else {
            EXPECT_TRUE(alerts->shown.empty());
        }
        if (sdk->getCurrentVPNStatus() != KeelVPNStatus::Disconnected) {
            keel().keelManager().disconnectVPN();
            settle(2s);
        }
    }
}

// --- the left panel -------------------------------------------------------------

TEST_F(DashboardPanelsTest, TheLeftPanelListsTheFavouritesAndFollowsTheirChanges) {
    LeftPanelViewModel::Dependencies d;
    d.makeKeel = [this] { return keel(); };
    d.preference = [this] { return preservedPreferences(); };
    d.center = &center;
    d.alerts = alerts;
    d.checkUserCanConnect = [this] { return canConnect; };
    LeftPanelViewModel model(std::move(d));
    EXPECT_TRUE(model.content().isEmpty()) << "nothing before the first build";
    EXPECT_EQ(model.favoriteSection().imageName, QStringLiteral("LocationsLeftPanelFavoritesHeading"));
    using Kind = LeftPanelViewModel::Entry::Kind;
    const auto kinds = [&] {
        QList<Kind> out;
        for (const auto& entry : model.content())
            out.append(entry.kind);
        return out;
    };

    model.buildContent();
    EXPECT_EQ(kinds(), (QList<Kind>{Kind::Header, Kind::EmptyRow}));
    EXPECT_EQ(model.content().at(1).message, L10n::text("empty.favorites"));
    EXPECT_FALSE(model.rowClicked(0)) << "the heading";
    EXPECT_FALSE(model.rowClicked(1)) << "the empty line";

    const PreservedPreferences::ServerList three{countryRow(QStringLiteral("DE"), QStringLiteral("Germany")),
                           cityRow(7, QStringLiteral("Paris"), QStringLiteral("FR")),
                           countryRow(QStringLiteral("JP"), QStringLiteral("Japan"))};
    PreservedPreferences prefs = preservedPreferences();
    prefs.setFavorites(three);
    center.post(QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification));
    ASSERT_EQ(kinds(), (QList<Kind>{Kind::Header, Kind::Item, Kind::Item, Kind::Item}));
    EXPECT_EQ(model.content().at(2).server->name, QStringLiteral("Paris")) << "stored order";
    prefs.setFavorites(PreservedPreferences::ServerList{three[0], three[2]});
    center.post(QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification));
    EXPECT_EQ(model.content().size(), 3);

    prefs.setEnablePing(true);
    center.post(QStringLiteral("EnablePingChangedNotification"), true);
    EXPECT_TRUE(model.enablePing());

    canConnect = false;
    EXPECT_FALSE(model.rowClicked(1)) << "the account check refuses";
    canConnect = true;
    const int before = dials();
    EXPECT_TRUE(model.rowClicked(1));
    settle(300ms);
    EXPECT_EQ(dials() - before, 1);
    const auto request = LeftPanelViewModel::request(three[0]);
    EXPECT_EQ(request.selectedInterface, KeelTypes::SelectedInterface::Favorite);
    EXPECT_EQ(request.screen, KeelTypes::SelectedInterfaceScreen::Location);
    EXPECT_TRUE(request.checkRunningConnection);
    EXPECT_FALSE(request.dedicatedIpFallback);
    EXPECT_TRUE(alerts->shown.empty());

    // A second favourite while the first is up: the change-of-connection
    // question, through the one refusal mapper.
    settle(5s);
    ASSERT_EQ(sdk->getCurrentVPNStatus(), KeelVPNStatus::Connected);
    model.rowClicked(2);
    settle(300ms);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front().title, L10n::text("coc.alert.title"));
}

TEST_F(DashboardPanelsTest, TheLeftPanelShowsTheProtocolNoticeInsteadOfDialling) {
    LeftPanelViewModel::Dependencies d;
    d.makeKeel = [this] { return keel(); };
    d.preference = [this] { return preservedPreferences(); };
    d.center = &center;
    d.alerts = alerts;
    d.checkUserCanConnect = [] { return true; };
    LeftPanelViewModel model(std::move(d));
    PreservedPreferences prefs = preservedPreferences();
    prefs.setAutomaticProtocol(false);
    prefs.setSelectedProtocol(VPNProtocol::WireGuard);
    defaults->setInteger(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey), 0);
    ASSERT_TRUE(prefs.isSystemExtensionRequired());
    const int before = dials();
    model.connect(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")));
    settle(300ms);
    EXPECT_EQ(dials(), before);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front().title, L10n::text("wiregurad.beta.information.title"));
    EXPECT_TRUE(alerts->shown.front().message.value_or(QString()).contains(QStringLiteral("WireGuard")));
}

// --- the connection details -----------------------------------------------------

class ConnectionDetailTest : public DashboardPanelsTest {
protected:
    std::unique_ptr<ConnectionDetailModel> details() {
        ConnectionDetailModel::Dependencies d;
        d.makeKeel = [this] { return keel(); };
        d.preference = [this] { return preservedPreferences(); };
        d.appPreferences = [this] { return appPreferences(); };
        d.user = [this] { return user(); };
        d.eventTracker.emplace(eventTracker());
        d.center = &center;
        d.alerts = alerts;
        d.portForwarding = [this](const QVariantMap& parameters, ConnectionDetailModel::PortForwardingCompletion done) {
            requests.append(parameters);
            done(reply);
        };
        d.openUrl = [this](const QUrl& url) { opened.append(url); };
        return std::make_unique<ConnectionDetailModel>(std::move(d));
    }

    static ApiResult<PortForwardingResponseModel> decoded(const char* json) {
        QString error;
        const auto record = JsonDecoder::decodeData<PortForwardingResponseModel>(QByteArray(json), &error);
        if (!record)
            return ApiResult<PortForwardingResponseModel>::failure(
                RequestError{QString::fromLatin1(RequestError::ClientDomain), 4864, error, {}});
        return ApiResult<PortForwardingResponseModel>::success(*record);
    }

    static ApiResult<PortForwardingResponseModel> failed(qint64 code) {
        return ApiResult<PortForwardingResponseModel>::failure(
            RequestError{QString::fromLatin1(RequestError::ClientDomain), code, QStringLiteral("failed"), {}});
    }

    QList<QVariantMap> requests;
    QList<QUrl> opened;
    ApiResult<PortForwardingResponseModel> reply = failed(500);
};

TEST_F(ConnectionDetailTest, EachSideOfTheTrafficShowsItsOwnCountAndUnit) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto model = details();
    EXPECT_EQ(model->dataIn(), QStringLiteral("0"));
    EXPECT_EQ(model->dataInUnit(), QStringLiteral("KB"));
    const struct {
        quint64 in, out;
        const char *dataIn, *inUnit, *dataOut, *outUnit;
    } cases[] = {
        // A quiet download does not hold back the upload's figure.
        {1000, 5000, "1000", "B", "4.88", "KB"},
        {2048, 500, "2", "KB", "500", "B"},
        {1572864, 0, "1.5", "MB", "0", "B"},
        {5ull << 30, 3ull << 40, "5", "GB", "3", "TB"},
        {1023, 1048575, "1023", "B", "1024", "KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        center.post(QString::fromLatin1(Keel::TransmittedPacketsNotification), KeelDataTransmission{c.in, c.out});
        EXPECT_EQ(model->dataIn(), QString::fromLatin1(c.dataIn));
        EXPECT_EQ(model->dataInUnit(), QString::fromLatin1(c.inUnit));
        EXPECT_EQ(model->dataOut(), QString::fromLatin1(c.dataOut));
        EXPECT_EQ(model->dataOutUnit(), QString::fromLatin1(c.outUnit));
    }
    center.post(QString::fromLatin1(Keel::TransmittedPacketsNotification), QStringLiteral("not a record"));
    EXPECT_EQ(model->dataOut(), QStringLiteral("1024")) << "a notification without a record changes nothing";
    QLocale::setDefault(QLocale::system());
}

TEST_F(ConnectionDetailTest, TheAttributesComeFromTheConnectionAndTheSettings) {
    const struct {
        const char* name;
        std::optional<QString> dialed;
        std::optional<QString> selected;
        bool iks, quantum, obfuscated, p2p, dedicated;
        const char* protocol;
    } cases[] = {
        {"dialled UDP, everything off", QStringLiteral("OpenVPN - UDP"), QStringLiteral("Automatic"), false, false,
         false, false, false, "OpenVPN - UDP"},
        {"nothing dialled yet: the selection", std::nullopt, QStringLiteral("IPSEC"), true, true, true, true, false,
         "IPSec"},
        {"a dedicated IP", QStringLiteral("IKEV"), std::nullopt, true, false, false, false, true, "IKEv2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preservedPreferences().setEnableIKS(c.iks);
        LastConnection last;
        last.server = c.dedicated ? builtInDedicatedRow() : countryRow(QStringLiteral("NL"), QStringLiteral("Netherlands"));
        last.server->p2p = c.p2p;
        StoredValues(*defaults).setCodable<LastConnection>(last, QString::fromLatin1(AppPreferences::LastConnectionKey));
        KeelConnectionInfo info;
        info.state = KeelConnectionState::Connected;
        info.dialedProtocol = c.dialed;
        info.selectedProtocol = c.selected;
        info.isQuantumResistant = c.quantum;
        info.isObfuscated = c.obfuscated;
        const auto a = ConnectionDetailModel::attributesFor(info, preservedPreferences(), appPreferences());
        EXPECT_EQ(a.dialedProtocol, QString::fromLatin1(c.protocol));
        EXPECT_EQ(a.iksOn, c.iks);
        EXPECT_EQ(a.iksStatus, L10n::text(c.iks ? "connection.details.on" : "connection.details.off"));
        EXPECT_EQ(a.p2pStatus, L10n::text(c.p2p ? "yes" : "no"));
        EXPECT_EQ(a.quantumResistantStatus, L10n::text(c.quantum ? "connection.details.on" : "connection.details.off"));
        EXPECT_EQ(a.obfuscationStatus, L10n::text(c.obfuscated ? "connection.details.on" : "connection.details.off"));
        EXPECT_EQ(a.isDedicatedConnection, c.dedicated);
        EXPECT_EQ(a.ipType, L10n::text(c.dedicated ? "connection.details.ip.dedicated" : "connection.details.ip.shared"));
    }
    // A Connected state refreshes a model that is already loaded.
    auto model = details();
    KeelConnectionInfo connected;
    connected.state = KeelConnectionState::Connected;
    connected.dialedProtocol = QStringLiteral("WireGuard");
    center.post(QString::fromLatin1(Keel::VPNStateNotification), connected);
    EXPECT_EQ(model->attributes().dialedProtocol, QStringLiteral("WireGuard"));
}

TEST_F(ConnectionDetailTest, ThePortForwardingReplyDecidesWhatShows) {
    using Kind = PortForwardingDisplay::Kind;
    const struct {
        const char* name;
        ApiResult<PortForwardingResponseModel> reply;
        Kind kind;
        const char* ports;
    } cases[] = {
        {"all opened wins over all blocked",
         decoded(R"({"open_all_ports":true,"block_all_ports":true,"block_all_ports_except":false,"ports":"",)"
                 R"("status":"active","expiry_date":"2030-01-01"})"),
         Kind::AllOpened, ""},
        {"all blocked",
         decoded(R"({"open_all_ports":false,"block_all_ports":true,"block_all_ports_except":false,"ports":"",)"
                 R"("status":"active","expiry_date":"2030-01-01"})"),
         Kind::AllBlocked, ""},
        {"the ports as they came",
         decoded(R"({"open_all_ports":false,"block_all_ports":false,"block_all_ports_except":true,)"
                 R"("ports":"8080, 9090","status":"active","expiry_date":"2030-01-01"})"),
         Kind::Ports, "8080, 9090"},
        {"expired, whatever the flags",
         decoded(R"({"open_all_ports":true,"block_all_ports":false,"block_all_ports_except":false,"ports":"",)"
                 R"("status":"expired","expiry_date":"2020-01-01"})"),
         Kind::FailedToLoad, ""},
        {"disabled",
         decoded(R"({"open_all_ports":true,"block_all_ports":false,"block_all_ports_except":false,"ports":"",)"
                 R"("status":"disabled","expiry_date":"2020-01-01"})"),
         Kind::FailedToLoad, ""},
        {"no expiry date is a decoding error",
         decoded(R"({"open_all_ports":true,"block_all_ports":false,"block_all_ports_except":false,"ports":"",)"
                 R"("status":"active"})"),
         Kind::FailedToLoad, ""},
        {"an unknown status is a decoding error",
         decoded(R"({"open_all_ports":true,"block_all_ports":false,"block_all_ports_except":false,"ports":"",)"
                 R"("status":"paused","expiry_date":"2030-01-01"})"),
         Kind::FailedToLoad, ""},
        {"a server error", failed(404), Kind::FailedToLoad, ""},
        {"offline", failed(-1009), Kind::NotShown, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConnectionDetailModel::displayFor(c.reply), (PortForwardingDisplay{c.kind, QString::fromLatin1(c.ports)}));
    }
}

TEST_F(ConnectionDetailTest, ThePortForwardingFetchReportsEachOutcome) {
    auto model = details();
    // Not yet on the OAuth sign-in: no request, and the add-on is said to
    // be unavailable rather than failed.
    user().setUserNotMigratedToFA(true);
    model->fetchPortForwarding();
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(model->portForwardingStatus(), L10n::text("connection.details.port.forwarding.not.available"));
    EXPECT_TRUE(model->portForwardingStatusUpdated());
    EXPECT_FALSE(model->loadingPortForwardingStatus());

    user().setUserNotMigratedToFA(false);
    user().setUuid(QStringLiteral("uuid-1"));
    reply = decoded(R"({"open_all_ports":false,"block_all_ports":false,"block_all_ports_except":false,)"
                    R"("ports":"8080","status":"active","expiry_date":"2030-01-01"})");
    model->fetchPortForwarding();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.front(), (QVariantMap{{QStringLiteral("username"), QString::fromLatin1(kVpnUser)},
                                             {QStringLiteral("uuid"), QStringLiteral("uuid-1")},
                                             {QStringLiteral("addon_status"), QStringLiteral("port_forwarding")}}));
    EXPECT_EQ(model->portForwardingStatus(), QStringLiteral("8080"));
    EXPECT_EQ(tracking->count(QStringLiteral("app_view_firewall_policies")), 1);

    // Offline: loading ends, the text stays, and it is hidden.
    reply = failed(-1009);
    model->retry();
    EXPECT_EQ(tracking->count(QStringLiteral("app_click_retry_firewall_policies")), 1);
    EXPECT_FALSE(model->loadingPortForwardingStatus());
    EXPECT_FALSE(model->portForwardingStatusUpdated());
    EXPECT_EQ(model->portForwardingStatus(), QStringLiteral("8080"));
    const auto failure = tracking->last(QStringLiteral("app_fail_get_firewall_policies"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->value(QStringLiteral("api_error_code")).toLongLong(), -1009);
    EXPECT_EQ(failure->value(QStringLiteral("reason")).toString(), QStringLiteral("failed"));
}

TEST_F(ConnectionDetailTest, TheAddOnButtonsOpenTheRightPage) {
    auto model = details();
    // A stored dedicated server: the details alert only, no event.
    preservedPreferences().setDedicatedServer(builtInDedicatedRow());
    EXPECT_FALSE(model->buyDedicatedIp());
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front().title, L10n::text("connection.details.dedicated.ip.title"));
    EXPECT_EQ(tracking->count(QStringLiteral("app_click_addon_details")), 0);

    preservedPreferences().setDedicatedServer(nullptr);
    const std::optional<QUrl> sheet = model->buyDedicatedIp();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->path(), QStringLiteral("/applinks/addon-details"));
    EXPECT_TRUE(QUrlQuery(*sheet).hasQueryItem(QStringLiteral("addon")));
    EXPECT_EQ(QUrlQuery(*sheet).queryItemValue(QStringLiteral("addon")), QStringLiteral("dedicated-ip"));
    EXPECT_EQ(tracking->count(QStringLiteral("app_click_addon_details")), 1);
    model->addonSheetEnded(ConnectionDetailModel::Addon::DedicatedIp, -1001);
    EXPECT_TRUE(opened.isEmpty()) << "cancelled: no event 92 and no browser";
    EXPECT_EQ(tracking->count(QStringLiteral("app_click_addon")), 0);
    model->addonSheetEnded(ConnectionDetailModel::Addon::DedicatedIp, 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().path(), QStringLiteral("/applinks/addons"));
    const auto clicked = tracking->last(QStringLiteral("app_click_addon"));
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->value(QStringLiteral("addon")).toString(), QStringLiteral("Dedicated IP"));
    EXPECT_EQ(clicked->value(QStringLiteral("selected_interface")).toString(), QStringLiteral("connection_details"));

    // Port forwarding without the add-on: its details; with it: its page at once.
    EXPECT_FALSE(model->hasPortForwardingAddon());
    const std::optional<QUrl> portSheet = model->buyPortForwarding();
    ASSERT_TRUE(portSheet);
    EXPECT_EQ(QUrlQuery(*portSheet).queryItemValue(QStringLiteral("addon")), QStringLiteral("port-forwarding"));
    model->addonSheetEnded(ConnectionDetailModel::Addon::PortForwarding, 1);
    EXPECT_EQ(opened.back().path(), QStringLiteral("/applinks/get-port-forwarding-addon"));
    ActiveAddon addon;
    addon.title = QStringLiteral("Port Forwarding");
    addon.expiry = QStringLiteral("2030-01-01");
    addon.status = QStringLiteral("active");
    addon.slug = QStringLiteral("port_forwarding_monthly");
    user().setActiveAddons(QList<ActiveAddon>{addon});
    EXPECT_TRUE(model->hasPortForwardingAddon());
    EXPECT_FALSE(model->buyPortForwarding());
    EXPECT_EQ(opened.back().path(), QStringLiteral("/applinks/portforwarding"));

    std::optional<AppMainTab> shown;
    auto observation = center.addObserver(QStringLiteral("AppShowController"), [&](const Notification& n) {
        shown = ShellNavigation::tabOf(n);
    });
    model->showPreferencesScreen();
    EXPECT_EQ(shown, AppMainTab::Prefences);
    EXPECT_TRUE(preservedPreferences().isFromDetail());
}

// --- the connected location -----------------------------------------------------

TEST_F(DashboardPanelsTest, TheConnectedLocationIsAskedOncePerConnection) {
    StoredValues(*defaults).setCodable<ServerPtr>(cityRow(7, QStringLiteral("Paris"), QStringLiteral("FR")),
                                                  QString::fromLatin1(AppPreferences::RecommendedServerKey));
    ConnectionLocationPanelModel::Dependencies d;
    d.makeKeel = [this] { return keel(); };
    d.preference = [this] { return preservedPreferences(); };
    d.appPreferences = [this] { return appPreferences(); };
    d.center = &center;
    d.clock = &clock;
    ConnectionLocationPanelModel panel(std::move(d));
    panel.appear();
    using Layout = ConnectionLocationPanelModel::Layout;
    EXPECT_EQ(panel.layout(), Layout::Recommended);
    EXPECT_EQ(panel.locationName(), QStringLiteral("Paris, FR"));
    EXPECT_TRUE(panel.buttonFavoriteHidden());

    keel().connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany"))));
    settle(5s);
    ASSERT_EQ(sdk->getCurrentVPNStatus(), KeelVPNStatus::Connected);
    EXPECT_EQ(panel.layout(), Layout::Connected);
    EXPECT_FALSE(panel.loadingLocation());
    ASSERT_TRUE(panel.location());
    EXPECT_EQ(panel.location()->type, KeelDataFetcherTypes::ServerType::Country);
    ASSERT_TRUE(panel.ip());
    EXPECT_FALSE(panel.ip()->isEmpty());
    const int asked = sdkCalls(QStringLiteral("getConnectedLocation"));
    EXPECT_GE(asked, 1);

    // The same connection again: no second request; the time keeps going.
    panel.apply(KeelConnectionState::Connected);
    run();
    EXPECT_EQ(sdkCalls(QStringLiteral("getConnectedLocation")), asked);
    advance(1s);
    const QString time = panel.connectedTime().value_or(QString());
    EXPECT_TRUE(time.startsWith(QStringLiteral("00:00:0"))) << time.toStdString();
    panel.apply(KeelConnectionState::Redialing);
    EXPECT_TRUE(panel.isTimerRunning()) << "redialing changes nothing";

    // Off screen the time stops; back on screen it catches up.
    panel.setOnScreen(false);
    EXPECT_FALSE(panel.isTimerRunning());
    advance(3s);
    EXPECT_EQ(panel.connectedTime().value_or(QString()), time);
    panel.setOnScreen(true);
    EXPECT_TRUE(panel.isTimerRunning());
    EXPECT_NE(panel.connectedTime().value_or(QString()), time);

    panel.apply(KeelConnectionState::UnableToConnect);
    EXPECT_FALSE(panel.isTimerRunning());
    EXPECT_FALSE(panel.ip());
    EXPECT_EQ(panel.layout(), Layout::Recommended);
}

TEST(ConnectingServerNameValueTransformer, NamesACityWithItsCodeAndAnythingElseByName) {
    auto paris = std::make_shared<KeelDataFetcher::Server>(QStringLiteral("7"), QStringLiteral("Paris"),
                                                           KeelDataFetcherTypes::ServerType::City, QStringLiteral("FR"),
                                                           QStringList());
    auto france = std::make_shared<KeelDataFetcher::Server>(QStringLiteral("FR"), QStringLiteral("France"),
                                                            KeelDataFetcherTypes::ServerType::Country,
                                                            QStringLiteral("FR"), QStringList());
    EXPECT_EQ(ConnectingServerNameValueTransformer::transformedValue(QVariant::fromValue(paris)).toString(),
              QStringLiteral("Paris, FR"));
    EXPECT_EQ(ConnectingServerNameValueTransformer::transformedValue(QVariant::fromValue(france)).toString(),
              QStringLiteral("France"));
    EXPECT_FALSE(ConnectingServerNameValueTransformer::transformedValue(QStringLiteral("Paris")).isValid());
    EXPECT_FALSE(ConnectingServerNameValueTransformer::transformedValue(QVariant()).isValid());
}

} // namespace
