// The profile: what a fetched profile writes, the add-on check, the
// credential refresh, the links and the screen's analytics; and the release
// of the dedicated-IP session.
#include "AuthFixture.h"

#include <BackendPaths.h>
#include <BackendReply.h>
#include <DemoAccounts.h>
#include <KeelDataFetcherServer.h>
#include <KillDedicatedSessionModel.h>
#include <ProfileModel.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QUrlQuery>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace DemoAccounts;

const QString kProfilePath = BackendPaths::api("/user/profile");
const QString kPasswordPath = BackendPaths::api("/vpn/account/password");

class ProfileModelTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QStringLiteral("stored"));
    }

    std::unique_ptr<ProfileModel> makeModel() {
        return std::make_unique<ProfileModel>(
            *client, user(), tracker(), preferences(), userAuthentication(),
            AccountSiteLinks::onHost(QStringLiteral("account.example.test")));
    }

    // The demo customer's profile with `changes` and without `removed`,
    // answered by the next profile request.
    void answerProfile(const QJsonObject& changes, const QStringList& removed = {}) {
        QJsonObject json = backend->accounts().userByEmail(QString::fromLatin1(Email))->profileJson();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            json.insert(it.key(), it.value());
        for (const QString& key : removed)
            json.remove(key);
        backend->replyWith(kProfilePath, BackendReply::wrapped(json));
    }

    std::optional<ApiResult<ProfileResponseModel>> fetch() {
        std::optional<ApiResult<ProfileResponseModel>> result;
        auto model = makeModel();
        model->fetchUserInfo([&](const ApiResult<ProfileResponseModel>& r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result;
    }

    bool stored(const char* key) const { return defaults->boolean(QStringLiteral("UserPreferences.") + key); }
};

// Regression: the fetch used to end without any answer while the account
// had not moved to the OAuth sign-in, leaving its caller waiting.
TEST_F(ProfileModelTest, WithoutTheOAuthSignInNothingIsAskedButTheCallerHearsWhy) {
    user().setUserNotMigratedToFA(true);
    std::optional<ApiResult<ProfileResponseModel>> result;
    makeModel()->fetchUserInfo([&](const ApiResult<ProfileResponseModel>& r) { result = r; });
    ASSERT_TRUE(result);
    ASSERT_FALSE(result->isSuccess());
    EXPECT_EQ(result->error().code, ProfileModel::NotMigratedToOAuthCode);
    EXPECT_EQ(backend->requestCount(), 0);
    EXPECT_FALSE(user().email());
}

struct WriteCase {
    const char* name;
    QJsonObject changes;
    QStringList removed;
    std::function<void(ProfileModelTest&)> check;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

QJsonObject gateway(const QJsonObject& changes) {
    QJsonObject json = FakeUser::defaultProfile().value("payment_gateway").toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

const std::vector<WriteCase> kWrites = {
    {"as_sent",
     {},
     {},
     [](ProfileModelTest& t) {
         const User u = t.user();
         EXPECT_EQ(u.email(), QString::fromLatin1(Email));
         EXPECT_EQ(u.vpnUsername(), QString::fromLatin1(VpnUsername));
         EXPECT_EQ(u.username(), QString::fromLatin1(VpnUsername));
         EXPECT_EQ(u.clientId(), ClientId);
         EXPECT_EQ(u.uuid(), QString::fromLatin1(Uuid)) << "OAuth sign-ins learn their uuid here";
         EXPECT_EQ(u.status(), User::Status::Active);
         EXPECT_EQ(u.signUpDate(), QStringLiteral("2023-04-01"));
         EXPECT_EQ(u.billingCycle(), QStringLiteral("Annually"));
         EXPECT_EQ(u.expiryDate(), QStringLiteral("2031-01-31"));
         EXPECT_EQ(u.billingPlan(), QStringLiteral("Annual plan"));
         EXPECT_EQ(u.clientType(), User::ClientType::Paid);
         EXPECT_EQ(u.paymentGateway(), QStringLiteral("stripe"));
         EXPECT_EQ(t.defaults->string("UserPreferences.sku"), QStringLiteral("hv-annual"));
         EXPECT_TRUE(t.stored("recurlyUser"));
         EXPECT_TRUE(u.recurringGateway());
         EXPECT_EQ(u.autoRecurring(), 1);
         ASSERT_TRUE(u.dedicatedIPDetail());
         EXPECT_EQ(u.dedicatedIPDetail()->ip, QString::fromLatin1(DedicatedIp));
     }},
    {"status_in_capitals",
     {{"status", "Active"}},
     {},
     [](ProfileModelTest& t) { EXPECT_EQ(t.user().status(), User::Status::Inactive); }},
    {"expired",
     {{"status", "expired"}},
     {},
     [](ProfileModelTest& t) { EXPECT_EQ(t.user().status(), User::Status::Expired); }},
    {"client_type_in_capitals",
     {{"client_type", "PAID"}},
     {},
     [](ProfileModelTest& t) { EXPECT_EQ(t.user().clientType(), User::ClientType::Paid); }},
    {"unknown_client_type",
     {{"client_type", "platinum"}},
     {},
     [](ProfileModelTest& t) { EXPECT_EQ(t.user().clientType(), User::ClientType::Empty); }},
    // Regression: an absent flag used to be stored as true.
    {"absent_flags_are_false",
     {},
     {"grace_period", "is_trial", "desired_outcome", "renewal_invoice_generated"},
     [](ProfileModelTest& t) {
         for (const char* key :
              {"gracePeriod", "trial", "desiredOutcomeAchieved", "renewalInvoiceGenerated"}) {
             EXPECT_TRUE(t.defaults->contains(QStringLiteral("UserPreferences.") + key)) << key;
             EXPECT_FALSE(t.stored(key)) << key;
         }
     }},
    {"zero_flags_are_false",
     {{"grace_period", 0}, {"is_trial", 0}, {"desired_outcome", 0}, {"renewal_invoice_generated", 0}},
     {},
     [](ProfileModelTest& t) {
         for (const char* key : {"gracePeriod", "trial", "desiredOutcomeAchieved", "renewalInvoiceGenerated"})
             EXPECT_FALSE(t.stored(key)) << key;
     }},
    {"other_numbers_are_true",
     {{"grace_period", 7}, {"is_trial", 1}, {"desired_outcome", 2}, {"renewal_invoice_generated", -1}},
     {},
     [](ProfileModelTest& t) {
         for (const char* key : {"gracePeriod", "trial", "desiredOutcomeAchieved", "renewalInvoiceGenerated"})
             EXPECT_TRUE(t.stored(key)) << key;
     }},
    {"auto_recurring_five_is_two",
     {{"payment_gateway", gateway({{"auto_recurring", 5}})}},
     {},
     [](ProfileModelTest& t) { EXPECT_EQ(t.user().autoRecurring(), 2); }},
    {"auto_recurring_negative_is_two",
     {{"payment_gateway", gateway({{"auto_recurring", -1}})}},
     {},
     [](ProfileModelTest& t) { EXPECT_EQ(t.user().autoRecurring(), 2); }},
    {"auto_recurring_zero_stays",
     {{"payment_gateway", gateway({{"auto_recurring", 0}, {"recurring_gateway", 0}})}},
     {},
     [](ProfileModelTest& t) {
         EXPECT_EQ(t.user().autoRecurring(), 0);
         EXPECT_FALSE(t.user().recurringGateway());
     }},
    {"null_subscription_is_no_recurly_user",
     {{"payment_gateway", gateway({{"subscription_id", QJsonValue()}})}},
     {},
     [](ProfileModelTest& t) { EXPECT_FALSE(t.stored("recurlyUser")); }},
    {"empty_subscription_is_a_recurly_user",
     {{"payment_gateway", gateway({{"subscription_id", ""}})}},
     {},
     [](ProfileModelTest& t) { EXPECT_TRUE(t.stored("recurlyUser")); }},
    {"absent_texts_are_removed",
     {},
     {"billing_plan", "grace_period_expiry", "client_id"},
     [](ProfileModelTest& t) {
         EXPECT_FALSE(t.user().billingPlan());
         EXPECT_FALSE(t.user().gracePeriodExpiry());
         EXPECT_EQ(t.user().clientId(), 0);
     }},
    {"grace_period_expiry_is_kept",
     {{"grace_period_expiry", "2031-02-14"}},
     {},
     [](ProfileModelTest& t) { EXPECT_EQ(t.user().gracePeriodExpiry(), QStringLiteral("2031-02-14")); }},
};

class ProfileWriteTest : public ProfileModelTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, StoresTheProfile) {
    User u = user();
    u.setBillingPlan(QStringLiteral("old plan"));
    u.setGracePeriodExpiry(QStringLiteral("2000-01-01"));
    answerProfile(GetParam().changes, GetParam().removed);
    const auto result = fetch();
    ASSERT_TRUE(result && result->isSuccess());
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteTest, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileModelTest, AFailedRequestStoresNothing) {
    backend->failWithStatus(kProfilePath, 502);
    const auto result = fetch();
    ASSERT_TRUE(result);
    ASSERT_FALSE(result->isSuccess());
    EXPECT_EQ(result->error().code, 502);
    EXPECT_FALSE(user().email());
    EXPECT_EQ(analytics->count(QStringLiteral("app_addon_data_mismatch")), 0);
    EXPECT_TRUE(backend->requestsTo(kPasswordPath).isEmpty());
}

struct AddonCase {
    const char* name;
    std::optional<QJsonArray> activeAddons;
    bool dedicatedServerHeld;
    std::optional<RequestError> storedError;
    // None: no event.
    std::optional<std::pair<qint64, const char*>> event;
};

void PrintTo(const AddonCase& c, std::ostream* os) {
    *os << c.name;
}

QJsonArray addons(const QString& slug) {
    return QJsonArray{
        QJsonObject{{"title", "Add-on"}, {"expiry", "2031-01-01"}, {"status", "active"}, {"slug", slug}}};
}

const std::vector<AddonCase> kAddonCases = {
    {"nothing_anywhere", std::nullopt, false, std::nullopt, std::nullopt},
    {"no_addons_but_a_server", std::nullopt, true, std::nullopt,
     std::pair<qint64, const char*>{0, "Success"}},
    {"empty_addons_and_a_server", QJsonArray(), true, std::nullopt,
     std::pair<qint64, const char*>{0, "Success"}},
    {"empty_addons_and_no_server", QJsonArray(), false, std::nullopt,
     std::pair<qint64, const char*>{1, "Success"}},
    {"addons_without_server_and_no_error", addons("dedicated_ip_us"), false, std::nullopt,
     std::pair<qint64, const char*>{-1, "Fail"}},
    {"addons_without_server_after_an_error", addons("dedicated_ip_us"), false,
     RequestError{"HarborlineVPNError", 1212, "No dedicated IP", {}},
     std::pair<qint64, const char*>{1212, "No dedicated IP"}},
    {"dedicated_addon_and_its_server", addons("dedicated_ip_us"), true, std::nullopt, std::nullopt},
    {"other_addon_and_a_server", addons("port_forwarding"), true, std::nullopt,
     std::pair<qint64, const char*>{1, "Success"}},
};

class AddonCheckTest : public ProfileModelTest, public ::testing::WithParamInterface<AddonCase> {};

TEST_P(AddonCheckTest, ReportsAMismatchWithTheHeldDedicatedIp) {
    const AddonCase& c = GetParam();
    if (c.dedicatedServerHeld) {
        auto server = std::make_shared<KeelDataFetcherTypes::Server>(
            QStringLiteral("203.0.113.10"), QStringLiteral("203.0.113.10"),
            KeelDataFetcherTypes::ServerType::DedicatedIp, QStringLiteral("US"), QStringList());
        preferences().setDedicatedServer(server);
    }
    preferences().setDedicatedIpApiError(c.storedError);
    if (c.activeAddons)
        answerProfile({{"active_addons", *c.activeAddons}});
    else
        answerProfile({}, {"active_addons"});
    ASSERT_TRUE(fetch()->isSuccess());

    const auto event = analytics->last(QStringLiteral("app_addon_data_mismatch"));
    ASSERT_EQ(event.has_value(), c.event.has_value());
    if (!c.event)
        return;
    EXPECT_EQ(event->value("dedicated_api_error_code").toLongLong(), c.event->first);
    EXPECT_EQ(event->value("dedicated_api_error_message").toString(), QString::fromLatin1(c.event->second));
    EXPECT_EQ(event->value("username").toString(), QString::fromLatin1(VpnUsername));
    EXPECT_EQ(event->value("getprofile_api_mapped_addons").toStringList(), QStringList{"dedicated_ip"});
}

INSTANTIATE_TEST_SUITE_P(Cases, AddonCheckTest, ::testing::ValuesIn(kAddonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Regression: the refresh used to fetch the password of the first stored
// account and store it under the name in use.
TEST_F(ProfileModelTest, TheRefreshedCredentialIsThatOfTheAccountInUse) {
    storeSession(QString::fromLatin1(MultiEmail), QString::fromLatin1(MultiVpnUsername),
                 QStringLiteral("old"));
    QJsonObject json = backend->accounts().userByEmail(QString::fromLatin1(MultiEmail))->profileJson();
    json.insert("vpn_username", QString::fromLatin1(MultiExpiredVpnUsername));
    backend->replyWith(kProfilePath, BackendReply::wrapped(json));
    trace->clear();

    ASSERT_TRUE(fetch()->isSuccess());
    ASSERT_TRUE(waitFor([&] { return !sdk->credentials.empty(); }));
    EXPECT_EQ(sdk->credentials.front().username(), QString::fromLatin1(MultiExpiredVpnUsername));
    EXPECT_EQ(sdk->credentials.front().password(), QString::fromLatin1(MultiExpiredVpnPassword));
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(MultiExpiredVpnPassword));
    EXPECT_EQ(backend->requestsTo(kPasswordPath).first().query.queryItemValue("username"),
              QString::fromLatin1(MultiExpiredVpnUsername));
    EXPECT_TRUE(
        trace->filtered({"notification VPNAccountDidChange", "notification PreferencesRefreshed"}).isEmpty());
}

TEST_F(ProfileModelTest, WithoutAStoredAccountOfThatNameNothingIsRefreshed) {
    preferences().setVpnAccounts({VPNAccount("someone-else", "active", {}, {}, {}, {})});
    ASSERT_TRUE(fetch()->isSuccess());
    EXPECT_TRUE(backend->requestsTo(kPasswordPath).isEmpty());
    EXPECT_TRUE(sdk->credentials.empty());
}

TEST_F(ProfileModelTest, TheAccountLinksAreSignedForAnEmailAccount) {
    User u = user();
    u.setUuid(QString::fromLatin1(Uuid));
    u.setLoginMethod(User::LoginMethod::Email);
    auto model = makeModel();
    const QUrl link = model->updatePaymentInfoURL();
    EXPECT_EQ(link.host(), QStringLiteral("account.example.test"));
    EXPECT_EQ(link.path(), QStringLiteral("/applinks/update-payment-info"));
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItemValue("sUsername"), QString::fromLatin1(VpnUsername));
    EXPECT_EQ(query.queryItemValue("uuid"), QString::fromLatin1(Uuid));
    EXPECT_EQ(query.queryItemValue("token"),
              QString::fromLatin1(
                  QCryptographicHash::hash(QByteArray(Uuid) + "salt", QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(model->portForwardingAddonURL().path(), QStringLiteral("/applinks/get-port-forwarding-addon"));

    u.setLoginMethod(User::LoginMethod::Username);
    EXPECT_FALSE(QUrlQuery(model->portForwardingAddonURL()).hasQueryItem("token"));
}

TEST_F(ProfileModelTest, TheRenewAndAddOnButtonsAreReported) {
    User u = user();
    u.setBillingCycle(QStringLiteral("Monthly"));
    u.setPaymentGateway(QStringLiteral("stripe"));
    u.setStatus(User::Status::Expired);
    auto model = makeModel();

    model->trackRenew(std::nullopt);
    auto renew = analytics->last(QStringLiteral("app_expiry_renew_clicked")).value_or(QVariantMap());
    EXPECT_EQ(renew.value("route_to").toString(), QStringLiteral("Payment screen"));
    EXPECT_EQ(renew.value("billing_cycle").toString(), QStringLiteral("Monthly"));
    EXPECT_EQ(renew.value("payment_gateway").toString(), QStringLiteral("stripe"));
    EXPECT_EQ(renew.value("pay_via").toString(), QStringLiteral("stripe"));
    EXPECT_EQ(renew.value("account_status").toString(), QStringLiteral("expired"));
    EXPECT_EQ(renew.value("via").toString(), QStringLiteral("profile"));
    EXPECT_EQ(analytics->count(QStringLiteral("app_route_member_area")), 0);

    model->trackRenew(QUrl(QStringLiteral("https://account.example.test/renew")));
    renew = analytics->last(QStringLiteral("app_expiry_renew_clicked")).value_or(QVariantMap());
    EXPECT_EQ(renew.value("route_to").toString(), QStringLiteral("https://account.example.test/renew"));
    const auto member = analytics->last(QStringLiteral("app_route_member_area")).value_or(QVariantMap());
    EXPECT_EQ(member.value("account_status").toString(), QStringLiteral("expired"));
    EXPECT_EQ(member.value("via").toString(), QStringLiteral("profile"));

    model->trackAddonClick(QStringLiteral("Port Forwarding"));
    model->trackAddonDetailsClick(QStringLiteral("Port Forwarding"));
    for (const char* name : {"app_click_addon", "app_click_addon_details"}) {
        const auto event = analytics->last(QString::fromLatin1(name)).value_or(QVariantMap());
        EXPECT_EQ(event.value("addon").toString(), QStringLiteral("Port Forwarding")) << name;
        EXPECT_EQ(event.value("selected_interface_screen").toString(), QStringLiteral("Profile")) << name;
        EXPECT_EQ(event.value("selected_interface").toString(), QStringLiteral("addon-not-purchased"))
            << name;
    }
}

TEST(ProfileDisplayDate, ShowsDatesTheWayTheProfileScreenDoes) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(profileDisplayDate(QStringLiteral("2024-03-05")), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(profileDisplayDate(QStringLiteral("05/03/2024")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(profileDisplayDate(QString()), QString());
    QLocale::setDefault(previous);
}

// --- The dedicated-IP session ---

class KillDedicatedSessionTest : public ProfileModelTest {
public:
    std::optional<ApiResult<bool>> kill() {
        std::optional<ApiResult<bool>> result;
        KillDedicatedSessionModel(user(), *client).killSession([&](const ApiResult<bool>& r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result;
    }
    const QString path = BackendPaths::api("/kill/session/dedicated/ip");
};

TEST_F(KillDedicatedSessionTest, EndsTheSessionOfTheStoredUser) {
    const auto result = kill();
    ASSERT_TRUE(result && result->isSuccess());
    EXPECT_TRUE(result->value());
    EXPECT_EQ(backend->requestsTo(path).first().json().object().value("vpn_username").toString(),
              QString::fromLatin1(VpnUsername));

    user().setVpnUsername(std::nullopt);
    kill();
    const QJsonValue sent = backend->requestsTo(path).last().json().object().value("vpn_username");
    ASSERT_TRUE(sent.isString());
    EXPECT_TRUE(sent.toString().isEmpty());
}

TEST_F(KillDedicatedSessionTest, FailuresReachTheCaller) {
    const struct {
        const char* name;
        std::function<void(FakeBackend&, const QString&)> script;
        qint64 code;
    } cases[] = {
        {"transport", [](FakeBackend& b, const QString& p) { b.failWithStatus(p, 500); }, 500},
        {"envelope error", [](FakeBackend& b, const QString& p) { b.failWithCode(p, 701, "expired"); }, 701},
        // Regression: a refusal in the reply's own header used to count as success.
        {"refused in its own header",
         [](FakeBackend& b, const QString& p) {
             const QJsonObject refused{{"header", BackendReply::header(409, QStringLiteral("Not yours"))},
                                       {"body", QStringLiteral("The session could not be ended")}};
             b.replyWith(p, BackendReply::envelope(QJsonObject{{"body", refused}}));
         },
         409},
    };
    for (const auto& c : cases) {
        c.script(*backend, path);
        const auto result = kill();
        ASSERT_TRUE(result) << c.name;
        ASSERT_FALSE(result->isSuccess()) << c.name;
        EXPECT_EQ(result->error().code, c.code) << c.name;
    }
}

} // namespace

TEST(AccountSiteLinksTest, TheBuildNamesTheAccountSite) {
    const AccountSiteLinks links = AccountSiteLinks::fromBundle();
    EXPECT_FALSE(links.updatePaymentInfo.host().isEmpty()) << links.updatePaymentInfo.toString().toStdString();
    EXPECT_EQ(links.portForwardingAddon.scheme(), QStringLiteral("https"));
    EXPECT_EQ(links.portForwardingAddon.path(), QStringLiteral("/applinks/get-port-forwarding-addon"));
    const SignInConfiguration signIn = SignInConfiguration::fromBundle();
    EXPECT_FALSE(signIn.signInHost.isEmpty());
    EXPECT_FALSE(signIn.callbackHost.isEmpty());
    EXPECT_EQ(signIn.callbackUri(), "b2bvolix://" + signIn.callbackHost + "/callback");
}
