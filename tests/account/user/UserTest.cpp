#include "User.h"
#include "AppQueryItems.h"
#include "MemoryKeychainBackend.h"
#include "StoredValues.h"

#include <QCryptographicHash>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString AppId = QStringLiteral("com.example.vpn");

class UserRecordTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryKeychainBackend> backend = std::make_shared<MemoryKeychainBackend>();
    UserDefaults defaults;
    NotificationCenter center;

    User user() {
        return User(
            defaults, Keychain(QStringLiteral("UserPreferences"), backend), center,
            BundleInfo(QVariantMap{{QStringLiteral("Application Bundle identifier"), AppId}}),
            HarborlineVPNKeys(QHash<QString, QString>{{QStringLiteral("aPISalt"), QStringLiteral("s4lt")}}));
    }

    // The item as the keychain's backend holds it: prefix, app id, item.
    std::optional<QByteArray> keychainItem(const char* item) {
        return backend->read(QStringLiteral("UserPreferences") + AppId + QLatin1String(item));
    }
};

TEST_F(UserRecordTest, FreshStoreReadsTheDefaults) {
    User record = user();
    EXPECT_EQ(defaults.object(QStringLiteral("UserPreferences.rememberMe")), QVariant(true))
        << "building a user stores rememberMe";
    EXPECT_EQ(record.status(), User::Status::Unknown);
    EXPECT_EQ(record.clientType(), User::ClientType::Empty);
    EXPECT_FALSE(record.loggedIn());
    EXPECT_FALSE(record.vpnUsername());
    EXPECT_EQ(record.clientId(), 0);
    EXPECT_FALSE(record.loginMethod());
    EXPECT_FALSE(record.dedicatedIPDetail());
    EXPECT_TRUE(record.activeAddons().isEmpty());

    const struct {
        const char* name;
        bool (User::*read)() const;
    } trueByDefault[] = {
        {"rememberMe", &User::rememberMe},
        {"isUserNotMigratedToFA", &User::isUserNotMigratedToFA},
        {"isUserNotMigratedToEmail", &User::isUserNotMigratedToEmail},
    };
    for (const auto& flag : trueByDefault) {
        SCOPED_TRACE(flag.name);
        const QString key = QStringLiteral("UserPreferences.") + QLatin1String(flag.name);
        defaults.remove(key);
        EXPECT_TRUE((record.*flag.read)());
        EXPECT_EQ(defaults.object(key), QVariant(true));
    }
    record.setRememberMe(false);
    EXPECT_FALSE(record.rememberMe());

    EXPECT_TRUE(record.readNotificationsFromFirestoreCache());
    EXPECT_FALSE(record.readNotificationsFromFirestoreCache());
}

TEST_F(UserRecordTest, EnumerationsParseWholeTextsExactly) {
    const struct {
        const char* stored;
        User::Status status;
    } cases[] = {
        {"active", User::Status::Active},     {"in-active", User::Status::In_active},
        {"inactive", User::Status::Inactive}, {"expired", User::Status::Expired},
        {"disabled", User::Status::Disabled}, {"paid", User::Status::Paid},
        {"Active", User::Status::Unknown},    {"paid ", User::Status::Unknown},
        {"", User::Status::Unknown},
    };
    User record = user();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        defaults.setString(QStringLiteral("UserPreferences.status"), QString::fromLatin1(c.stored));
        EXPECT_EQ(record.status(), c.status);
    }
    record.setStatus(User::Status::In_active);
    EXPECT_EQ(defaults.string(QStringLiteral("UserPreferences.status")), std::optional<QString>("in-active"));

    defaults.setString(QStringLiteral("UserPreferences.clientType"), QStringLiteral("trial"));
    EXPECT_EQ(record.clientType(), User::ClientType::Trial);
    defaults.setString(QStringLiteral("UserPreferences.clientType"), QStringLiteral("Trial"));
    EXPECT_EQ(record.clientType(), User::ClientType::Empty);

    defaults.setString(QStringLiteral("UserPreferences.loginMethod"), QStringLiteral("Email"));
    EXPECT_FALSE(record.loginMethod());
    record.setLoginMethod(User::LoginMethod::Email);
    EXPECT_EQ(record.loginMethod(), std::optional<User::LoginMethod>(User::LoginMethod::Email));
}

TEST_F(UserRecordTest, BuildingAUserRemovesPlainTextPasswords) {
    defaults.setString(QStringLiteral("UserPreferences.vpnPassword"), QStringLiteral("p1"));
    defaults.setString(QStringLiteral("UserPreferences.loginPassword"), QStringLiteral("p2"));
    user();
    EXPECT_FALSE(defaults.contains(QStringLiteral("UserPreferences.vpnPassword")));
    EXPECT_FALSE(defaults.contains(QStringLiteral("UserPreferences.loginPassword")));
}

TEST_F(UserRecordTest, SecretsLiveOnlyInTheKeychain) {
    User record = user();
    record.setVpnPassword(QStringLiteral("vpn-secret"));
    record.setLoginPassword(QStringLiteral("login-secret"));
    record.setFirestoreToken(QStringLiteral("firestore-secret"));

    EXPECT_EQ(keychainItem(".vpnPassword"), std::optional<QByteArray>("vpn-secret"));
    EXPECT_EQ(keychainItem(".loginPassword"), std::optional<QByteArray>("login-secret"));
    EXPECT_EQ(keychainItem(".firestoreToken"), std::optional<QByteArray>("firestore-secret"));
    EXPECT_EQ(user().vpnPassword(), std::optional<QString>("vpn-secret"));
    for (const QString& key : defaults.keys()) {
        EXPECT_FALSE(defaults.object(key).toString().contains(QStringLiteral("secret"))) << key.toStdString();
    }

    record.setVpnPassword(std::nullopt);
    EXPECT_FALSE(keychainItem(".vpnPassword"));
}

TEST_F(UserRecordTest, SigningInStoresFirstAndThenTells) {
    User record = user();
    std::vector<std::pair<bool, bool>> seen; // (object, stored) inside the handler
    auto observation = center.addObserver(
        QString::fromLatin1(User::LoggedInChangedNotification),
        [&](const Notification& n) { seen.emplace_back(*n.objectAs<bool>(), user().loggedIn()); });
    defaults.setBoolean(QStringLiteral("user.verifiedEmail"), true);

    record.setLoggedIn(true);
    EXPECT_TRUE(defaults.object(QStringLiteral("UserPreferences.loggedInTime")).isValid());
    EXPECT_FALSE(defaults.contains(QStringLiteral("user.verifiedEmail")));
    record.setLoggedIn(false);

    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
}

TEST_F(UserRecordTest, ClearWipesTheAccount) {
    const struct {
        const char* what;
        std::optional<qint64> clientId;
        bool rememberMe;
    } cases[] = {
        {"client 12, remembered", 12, true},
        {"no client id, not remembered", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaults.clear();
        User record = user();
        record.setLoggedIn(true);
        const QVariant loggedInTime = defaults.object(QStringLiteral("UserPreferences.loggedInTime"));
        if (c.clientId)
            record.setClientId(*c.clientId);
        const QString accountsKey = QString::number(c.clientId.value_or(0)) + QStringLiteral(".vpnAccounts");
        defaults.set(accountsKey, QVariantList{});
        defaults.set(QStringLiteral("99.vpnAccounts"), QVariantList{});
        record.setRememberMe(c.rememberMe);
        record.setVpnUsername(QStringLiteral("vpn_alice"));
        record.setUsername(QStringLiteral("alice"));
        record.setEmail(QStringLiteral("alice@example.org"));
        record.setLoginUsername(QStringLiteral("alice@example.org"));
        record.setVpnPassword(QStringLiteral("a"));
        record.setLoginPassword(QStringLiteral("b"));
        record.setFirestoreToken(QStringLiteral("c"));
        record.setStatus(User::Status::Active);
        record.setUserNotMigratedToFA(false);
        record.setActiveAddons(QList<ActiveAddon>{ActiveAddon{}});
        record.setDedicatedIPDetail(
            DedicatedIPDetail{QStringLiteral("203.0.113.9"), QStringLiteral("DE"), {}});
        std::vector<bool> posted;
        auto observation =
            center.addObserver(QString::fromLatin1(User::LoggedInChangedNotification),
                               [&](const Notification& n) { posted.push_back(*n.objectAs<bool>()); });

        record.clear();

        EXPECT_EQ(posted, std::vector<bool>{false});
        EXPECT_FALSE(record.loggedIn());
        EXPECT_EQ(defaults.object(QStringLiteral("UserPreferences.loggedInTime")), loggedInTime);
        EXPECT_FALSE(record.vpnUsername());
        EXPECT_FALSE(record.email());
        EXPECT_EQ(record.username(), std::optional<QString>("alice")) << "the user name is left";
        EXPECT_FALSE(defaults.contains(accountsKey));
        EXPECT_TRUE(defaults.contains(QStringLiteral("99.vpnAccounts")));
        EXPECT_EQ(record.clientId(), 0);
        EXPECT_EQ(record.status(), User::Status::Unknown);
        EXPECT_EQ(defaults.string(QStringLiteral("UserPreferences.clientType")), std::optional<QString>(""));
        EXPECT_EQ(record.autoRecurring(), 2);
        EXPECT_EQ(record.billingCycle(), std::optional<QString>(""));
        EXPECT_TRUE(record.rememberMe());
        EXPECT_TRUE(record.isUserNotMigratedToFA());
        EXPECT_FALSE(defaults.contains(QStringLiteral("UserPreferences.activeAddons")));
        EXPECT_EQ(defaults.data(QStringLiteral("UserPreferences.dedicatedIPDetail")),
                  std::optional<QByteArray>("null"));
        EXPECT_FALSE(keychainItem(".vpnPassword"));
        EXPECT_FALSE(keychainItem(".firestoreToken"));
        EXPECT_EQ(record.loginUsername().has_value(), c.rememberMe);
        EXPECT_EQ(keychainItem(".loginPassword").has_value(), c.rememberMe);
    }
}

TEST_F(UserRecordTest, StoredRecordsRoundTrip) {
    User record = user();
    const DedicatedIPDetail detail{QStringLiteral("203.0.113.9"),
                                   QStringLiteral("NL"),
                                   {{QStringLiteral("nl1.example"), QStringLiteral("IKEV"),
                                     QStringLiteral("vpn"), QStringLiteral("500")}}};
    record.setDedicatedIPDetail(detail);
    EXPECT_EQ(record.dedicatedIPDetail(), std::optional<DedicatedIPDetail>(detail));

    ActiveAddon addon;
    addon.title = QStringLiteral("Port forwarding");
    addon.expiry = QStringLiteral("2031-02-03");
    addon.status = QStringLiteral("active");
    record.setAddons(QList<ActiveAddon>{addon, addon});
    EXPECT_EQ(record.addons().size(), 2);
    record.setAddons(std::nullopt);
    EXPECT_TRUE(record.addons().isEmpty());
}

class SignedWebURLTest : public UserRecordTest {
protected:
    QUrlQuery query(const QUrl& url) { return QUrlQuery(url); }
    QString tokenFor(const QString& uuid) {
        return QString::fromLatin1(
            QCryptographicHash::hash((uuid + QStringLiteral("s4lt")).toUtf8(), QCryptographicHash::Md5)
                .toHex());
    }
    const QUrl page{QStringLiteral("https://account.example.org/applinks")};
};

TEST_F(SignedWebURLTest, SigningFollowsTheLoginMethod) {
    const struct {
        const char* what;
        std::optional<User::LoginMethod> method;
        std::optional<QString> rememberedLogin;
        bool rememberMe;
        bool signs;
    } cases[] = {
        {"e-mail method", User::LoginMethod::Email, std::nullopt, true, true},
        {"user-name method", User::LoginMethod::Username, QStringLiteral("a@example.org"), true, false},
        {"no method, remembered lower-case address", std::nullopt, QStringLiteral("a.b@example.org"), true,
         true},
        {"no method, address with capitals", std::nullopt, QStringLiteral("Alice@Example.org"), true, false},
        {"no method, plain user name", std::nullopt, QStringLiteral("alice"), true, false},
        {"no method, not remembered", std::nullopt, QStringLiteral("a@example.org"), false, false},
        {"no method, nothing remembered", std::nullopt, std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaults.clear();
        User record = user();
        record.setRememberMe(c.rememberMe);
        record.setLoginUsername(c.rememberedLogin);

        const QUrlQuery items = query(record.signedWebURL(page, QStringLiteral("vpn_alice"),
                                                          QStringLiteral("u-1"), c.method, QString()));
        EXPECT_EQ(items.hasQueryItem(QStringLiteral("uuid")), c.signs);
        EXPECT_EQ(items.hasQueryItem(QStringLiteral("token")), c.signs);
        if (c.signs) {
            EXPECT_EQ(items.queryItemValue(QStringLiteral("uuid")), QStringLiteral("u-1"));
            EXPECT_EQ(items.queryItemValue(QStringLiteral("token")), tokenFor(QStringLiteral("u-1")));
        }
    }
}

TEST_F(SignedWebURLTest, ItemsComeInTheirOrder) {
    AppQueryItems::setProvider([](const QUrl& url) {
        QUrlQuery items(url);
        items.addQueryItem(QStringLiteral("platform"), QStringLiteral("linux"));
        QUrl decorated = url;
        decorated.setQuery(items);
        return decorated;
    });
    const QUrl url =
        user().signedWebURL(QUrl(QStringLiteral("https://account.example.org/base?mode=dark")), std::nullopt,
                            std::nullopt, User::LoginMethod::Email, QStringLiteral("/update-payment-info"),
                            QList<QPair<QString, QString>>{{"b", "2"}, {"a", "1"}});
    AppQueryItems::setProvider({});

    EXPECT_EQ(url.path(), QStringLiteral("/base/update-payment-info"));
    QStringList names;
    for (const auto& [name, value] : QUrlQuery(url).queryItems())
        names.append(name);
    EXPECT_EQ(names, (QStringList{"mode", "platform", "sUsername", "uuid", "token", "b", "a"}));
    EXPECT_TRUE(url.toString().contains(QStringLiteral("&sUsername&uuid=&token=")))
        << "an absent user name is an item without a value, an absent uuid an empty value";
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("token")), tokenFor(QString()))
        << "without a uuid the token is the digest of the salt alone";
}

} // namespace
