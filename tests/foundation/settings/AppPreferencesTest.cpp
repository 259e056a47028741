#include "AppQueryItems.h"
#include "KeelCountry.h"
#include "PreferredLocalization.h"
#include "SettingsTestSupport.h"
#include "StoredValues.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace {

using Server = KeelDataFetcherTypes::Server;

class AppPreferencesTest : public SettingsTest {};

LastConnection sampleConnection() {
    LastConnection connection;
    connection.selectedInterface = KeelTypes::SelectedInterface::Recent;
    connection.connectVia = KeelTypes::ConnectVia::City;
    connection.selectedInterfaceScreen = KeelTypes::SelectedInterfaceScreen::Dashboard;
    connection.connectionInitiatedBy = KeelTypes::ConnectionInitiatedBy::AutoConnectOnLaunch;
    connection.server =
        std::make_shared<Server>(QStringLiteral("42"), QStringLiteral("Porto"),
                                 KeelDataFetcherTypes::ServerType::City, QStringLiteral("PT"));
    connection.nasIdentifier = QStringLiteral("pt-por-01");
    connection.dialedWithQRServer = true;
    return connection;
}

TEST_F(AppPreferencesTest, EmptyStoreReadsTheDefaults) {
    AppPreferences prefs = app();
    EXPECT_EQ(prefs.appearance(), Appearance::systemDefault);
    EXPECT_FALSE(prefs.onGoingConnectionId());
    EXPECT_FALSE(prefs.lastConnection());
    EXPECT_FALSE(prefs.appInstallTime());
    EXPECT_TRUE(prefs.countries().isEmpty());
    EXPECT_EQ(prefs.activeDomain(), Domain::builtInDefault());
    EXPECT_EQ(prefs.apiValue(QStringLiteral("dialer-api/authorization")), QString());
    EXPECT_FALSE(prefs.preferredLanguageCode().isEmpty());

    const UpdateAvailable update = prefs.updateAvailable();
    EXPECT_EQ(update.availableVersion, QStringLiteral("3.4.0"));
    EXPECT_EQ(update.forcedTillVersion, QStringLiteral("3.4.0"));
    EXPECT_EQ(update.releaseNoteURL, AppPreferences::websiteHomeAddress());
    EXPECT_TRUE(defaults.keys().isEmpty()) << "only dataStoreVersion may write on read";
}

TEST_F(AppPreferencesTest, DefaultReleaseNotesCarryTheApplicationQueryItems) {
    AppQueryItems::setProvider([](const QUrl& url) {
        QUrl decorated = url;
        decorated.setQuery(QStringLiteral("platform=linux"));
        return decorated;
    });
    const QString releaseNotes = app().updateAvailable().releaseNoteURL;
    AppQueryItems::setProvider({});
    EXPECT_EQ(QUrlQuery(QUrl(releaseNotes)).queryItemValue(QStringLiteral("platform")),
              QStringLiteral("linux"));
}

TEST_F(AppPreferencesTest, StoredUpdateRecordWinsAndAPartialOneFallsBack) {
    StoredValues stored(defaults);
    const QString key = QString::fromLatin1(AppPreferences::UpdateAvailableKey);
    stored.setCodable<UpdateAvailable>(UpdateAvailable{"4.0.0", "3.9.0", "https://example.org/notes"}, key);
    EXPECT_EQ(app().updateAvailable().forcedTillVersion, QStringLiteral("3.9.0"));

    defaults.setData(key, R"({"availableVersion":"4.0.0","forcedTillVersion":"3.9.0"})");
    EXPECT_EQ(app().updateAvailable().availableVersion, QStringLiteral("3.4.0"));
}

TEST_F(AppPreferencesTest, DataStoreVersionStoresTheBundleValueOnlyWhenUnset) {
    const QString key = QString::fromLatin1(AppPreferences::DataStoreVersionKey);
    AppPreferences prefs = app();
    EXPECT_EQ(prefs.dataStoreVersion(), 4);
    EXPECT_EQ(defaults.integer(key), 4);

    defaults.setInteger(key, 3);
    EXPECT_EQ(prefs.dataStoreVersion(), 3);
    EXPECT_EQ(defaults.integer(key), 3);
}

TEST_F(AppPreferencesTest, AppearanceReadsItsRawValueAndFollowsTheSystemForUnknownValues) {
    const struct {
        QVariant stored;
        Appearance expected;
    } cases[] = {
        {0, Appearance::systemDefault}, {1, Appearance::light}, {2, Appearance::dark},
        {7, Appearance::systemDefault}, {-1, Appearance::systemDefault}, {QStringLiteral("dark"), Appearance::systemDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        defaults.set(QString::fromLatin1(AppPreferences::AppearanceKey), c.stored);
        EXPECT_EQ(app().appearance(), c.expected);
    }
}

TEST_F(AppPreferencesTest, LastConnectionIsStoredWithItsCaseNames) {
    StoredValues(defaults).setCodable<LastConnection>(sampleConnection(),
                                                      QString::fromLatin1(AppPreferences::LastConnectionKey));

    const QJsonObject json =
        QJsonDocument::fromJson(*defaults.data(QString::fromLatin1(AppPreferences::LastConnectionKey)))
            .object();
    EXPECT_EQ(json.value(QStringLiteral("selectedInterface")), QStringLiteral("Recent"));
    EXPECT_EQ(json.value(QStringLiteral("connectVia")), QStringLiteral("City"));
    EXPECT_EQ(json.value(QStringLiteral("selectedInterfaceScreen")), QStringLiteral("Dashboard"));
    EXPECT_EQ(json.value(QStringLiteral("connectionInitiatedBy")), QStringLiteral("AutoConnectOnLaunch"));
    EXPECT_EQ(json.value(QStringLiteral("nasIdentifier")), QStringLiteral("pt-por-01"));
    EXPECT_EQ(json.value(QStringLiteral("dialedWithQRServer")), true);
    EXPECT_EQ(json.value(QStringLiteral("isDialedWithOVPNObfuscatedServer")), false);
    EXPECT_EQ(json.value(QStringLiteral("server")).toObject().value(QStringLiteral("name")),
              QStringLiteral("Porto"));

    const auto back = app().lastConnection();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->connectVia, KeelTypes::ConnectVia::City);
    EXPECT_EQ(back->nasIdentifier, std::optional<QString>(QStringLiteral("pt-por-01")));
    EXPECT_EQ(back->server->code, QStringLiteral("PT"));
}

TEST_F(AppPreferencesTest, LastConnectionDecodingIsStrictButNasIdentifierIsOptional) {
    QJsonObject full = sampleConnection().encode();
    const struct {
        const char* what;
        std::function<void(QJsonObject&)> change;
        bool decodes;
    } cases[] = {
        {"complete", [](QJsonObject&) {}, true},
        {"without nasIdentifier", [](QJsonObject& j) { j.remove(QStringLiteral("nasIdentifier")); }, true},
        {"without server", [](QJsonObject& j) { j.remove(QStringLiteral("server")); }, false},
        {"unknown interface",
         [](QJsonObject& j) { j.insert(QStringLiteral("selectedInterface"), "Sidebar"); }, false},
        {"interface in lower case",
         [](QJsonObject& j) { j.insert(QStringLiteral("selectedInterface"), "recent"); }, false},
        {"flag missing", [](QJsonObject& j) { j.remove(QStringLiteral("dialedWithQRServer")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QJsonObject json = full;
        c.change(json);
        defaults.setData(QString::fromLatin1(AppPreferences::LastConnectionKey),
                         QJsonDocument(json).toJson(QJsonDocument::Compact));
        const auto read = app().lastConnection();
        EXPECT_EQ(read.has_value(), c.decodes);
        if (read && !json.contains(QStringLiteral("nasIdentifier"))) {
            EXPECT_FALSE(read->nasIdentifier);
        }
    }
}

TEST_F(AppPreferencesTest, LastConnectedServerCodeReadsTheStandardStore) {
    auto store = std::make_shared<UserDefaults>();
    UserDefaults::setStandard(store);
    Keychain::setDefaultBackend(keychainBackend);
    EXPECT_FALSE(lastConnectedServerCode());
    StoredValues(*store).setCodable<LastConnection>(sampleConnection(),
                                                    QString::fromLatin1(AppPreferences::LastConnectionKey));
    EXPECT_EQ(lastConnectedServerCode(), std::optional<QString>(QStringLiteral("PT")));
    UserDefaults::setStandard(nullptr);
    Keychain::setDefaultBackend(nullptr);
}

// Observers of "ExtensionStatusChanged" re-read the status keys, so the new
// status must be stored before the notification goes out.
TEST_F(AppPreferencesTest, ExtensionStatusIsStoredBeforeItsNotification) {
    const QString openVPNKey = QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey);
    const QString wgKey = QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey);
    const struct {
        const char* what;
        std::function<void(AppPreferences&)> set;
        QString key;
        qint64 stored;
        bool object;
    } cases[] = {
        {"WireGuard activated",
         [](AppPreferences& p) { p.setWgSystemExtensionStatus(SystemExtensionStatus::activated); }, wgKey, 1,
         true},
        {"WireGuard failed",
         [](AppPreferences& p) { p.setWgSystemExtensionStatus(SystemExtensionStatus::failed); }, wgKey, 4,
         false},
        {"OpenVPN activated",
         [](AppPreferences& p) { p.setOpenVPNSystemExtensionStatus(SystemExtensionStatus::activated); },
         openVPNKey, 1, true},
        {"OpenVPN needs approval",
         [](AppPreferences& p) {
             p.setOpenVPNSystemExtensionStatus(SystemExtensionStatus::userApprovalRequired);
         },
         openVPNKey, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaults.clear();
        NotificationLog log(center, {QString::fromLatin1(AppPreferences::ExtensionStatusChangedNotification)},
                            [&] { return QVariant(defaults.integer(c.key)); });
        AppPreferences prefs = app();
        c.set(prefs);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].seen.toLongLong(), c.stored);
        ASSERT_TRUE(log.entries[0].notification.objectAs<bool>());
        EXPECT_EQ(*log.entries[0].notification.objectAs<bool>(), c.object);
    }
}

TEST_F(AppPreferencesTest, ApiValueReadsTheReleaseCodesKeychainItem) {
    Keychain(QStringLiteral("AppPreferences"), keychainBackend)
        .set(QStringLiteral("token-1"), QStringLiteral("DEVELOPMENT_API_dialer-api/authorization"));
    EXPECT_EQ(app().apiValue(QStringLiteral("dialer-api/authorization")), QStringLiteral("token-1"));
    EXPECT_EQ(keychainBackend->read(QStringLiteral("AppPreferencesDEVELOPMENT_API_dialer-api/authorization")),
              std::optional<QByteArray>("token-1"));

    bundle = BundleInfo(QVariantMap{});
    Keychain(QStringLiteral("AppPreferences"), keychainBackend)
        .set(QStringLiteral("token-2"), QStringLiteral("PRODUCTION_API_dialer-api/authorization"));
    EXPECT_EQ(app().apiValue(QStringLiteral("dialer-api/authorization")), QStringLiteral("token-2"));
}

TEST_F(AppPreferencesTest, AppInstallTimeIsKeyedByTheSignedInUser) {
    const QDateTime installed = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    defaults.set(QStringLiteral(".appInstallTime"), installed);
    EXPECT_EQ(app().appInstallTime(), std::optional<QDateTime>(installed));

    signIn(QStringLiteral("vpn_alice"));
    EXPECT_FALSE(app().appInstallTime());
    defaults.set(QStringLiteral("vpn_alice.appInstallTime"), QStringLiteral("yesterday"));
    EXPECT_FALSE(app().appInstallTime());
    defaults.set(QStringLiteral("vpn_alice.appInstallTime"), installed);
    EXPECT_EQ(app().appInstallTime(), std::optional<QDateTime>(installed));
}

TEST_F(AppPreferencesTest, ActiveDomainFallsBackToTheBuiltInPair) {
    const QString key = QString::fromLatin1(AppPreferences::ActiveDomainKey);
    defaults.setData(key, R"({"authTokenUrl":"https://auth.b.example/","servicesUrl":"api.b.example"})");
    EXPECT_EQ(app().activeDomain(),
              (Domain{QStringLiteral("auth.b.example"), QStringLiteral("api.b.example")}));

    defaults.setData(key, R"({"authTokenUrl":"auth.b.example"})");
    EXPECT_EQ(app().activeDomain(), Domain::builtInDefault());
}

TEST_F(AppPreferencesTest, TextSettings) {
    AppPreferences prefs = app();
    prefs.setLastFeedbackConnectionId(QStringLiteral("c-1"));
    EXPECT_EQ(defaults.string(QString::fromLatin1(AppPreferences::LastFeedbackConnectionIdKey)),
              std::optional<QString>(QStringLiteral("c-1")));
    prefs.setLastFeedbackConnectionId(std::nullopt);
    EXPECT_FALSE(defaults.contains(QString::fromLatin1(AppPreferences::LastFeedbackConnectionIdKey)));

    defaults.setString(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey), QStringLiteral("c-2"));
    EXPECT_EQ(prefs.onGoingConnectionId(), std::optional<QString>(QStringLiteral("c-2")));

    defaults.setString(QString::fromLatin1(AppPreferences::PreferredLanguageCodeKey), QStringLiteral("de"));
    EXPECT_EQ(prefs.preferredLanguageCode(), QStringLiteral("de"));
}

TEST_F(AppPreferencesTest, CountriesRoundTripThroughTheCache) {
    KeelCountry norway;
    norway.iso = QStringLiteral("NO");
    norway.name = QStringLiteral("Norway");
    norway.protocols = QStringList{QStringLiteral("IKEV"), QStringLiteral("WireGuard")};
    AppPreferences prefs = app();
    prefs.setCountries(QList<KeelCountry>{norway});
    EXPECT_EQ(prefs.countries(), QList<KeelCountry>{norway});

    prefs.setCountries(std::nullopt);
    EXPECT_FALSE(defaults.contains(QString::fromLatin1(AppPreferences::CountriesKey)));
    EXPECT_TRUE(prefs.countries().isEmpty());
}

TEST(PreferredLocalizationTest, PicksTheFirstServedPreference) {
    const QStringList shipped{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("pt-BR")};
    const struct {
        QStringList preferred;
        QString expected;
    } cases[] = {
        {{"de-AT", "en-US"}, "de"},
        {{"fr-FR", "en-GB"}, "en"},
        {{"pt_BR"}, "pt-BR"},
        {{"pt-PT"}, "pt-BR"},
        {{"PT-br"}, "pt-BR"},
        {{"fr", "it"}, ""},
        {{}, ""},
        {{"C"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferred.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(preferredLocalization(shipped, c.preferred), c.expected);
    }
}

} // namespace
