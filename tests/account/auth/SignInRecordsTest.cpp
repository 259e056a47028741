// The reply records of the sign-in roads decode whole or not at all.
#include <LoginAPIResponseModel.h>
#include <MigrateToEmailResponseModel.h>
#include <MigrateTokenResponseModel.h>
#include <PasswordResponseModel.h>

#include <MemoryKeychainBackend.h>
#include <NotificationCenter.h>
#include <UserDefaults.h>

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

QJsonObject loginReply() {
    return QJsonObject{{"client_id", 12},
                       {"uuid", "u-1"},
                       {"is_migrated", true},
                       {"method", "email"},
                       {"token", "firebase"},
                       {"vpn_usernames", QJsonArray{QJsonObject{{"username", "hv1"},
                                                                {"status", "in-active"},
                                                                {"billing_cycle", "Monthly"},
                                                                {"payment_gateway", "card"},
                                                                {"expiry_date", "2030-01-01"},
                                                                {"expiry_reason", ""},
                                                                {"hosting_id", "7"}}}}};
}

TEST(SignInRecords, ThePasswordSignInReplyDecodesWhole) {
    const auto reply = JsonDecoder::decodeValue<LoginAPIResponseModel>(loginReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->clientId, 12);
    EXPECT_EQ(reply->method, LoginModelTypes::Method::Email);
    EXPECT_TRUE(reply->migrated);
    ASSERT_EQ(reply->usernames.size(), 1);
    EXPECT_EQ(reply->usernames.first().status, User::Status::In_active);
    EXPECT_EQ(reply->usernames.first().hostingId, QStringLiteral("7"));
}

TEST(SignInRecords, ThePasswordSignInReplyStoresTheCustomersIdentity) {
    UserDefaults defaults;
    NotificationCenter center;
    User user(defaults, Keychain(QStringLiteral("UserPreferences"), std::make_shared<MemoryKeychainBackend>()),
              center);
    const auto reply = JsonDecoder::decodeValue<LoginAPIResponseModel>(loginReply());
    ASSERT_TRUE(reply);
    reply->storeIdentity(user);
    EXPECT_EQ(user.uuid(), QStringLiteral("u-1"));
    EXPECT_EQ(user.clientId(), 12);
    user.clear();
    EXPECT_FALSE(user.uuid()) << "the uuid leaves with the user";
}

TEST(SignInRecords, APasswordSignInReplyWithAnyBadKeyFails) {
    const struct {
        const char* name;
        std::function<void(QJsonObject&)> spoil;
    } cases[] = {
        {"method in capitals", [](QJsonObject& j) { j.insert("method", "Email"); }},
        {"unknown method", [](QJsonObject& j) { j.insert("method", "phone"); }},
        {"missing token", [](QJsonObject& j) { j.remove("token"); }},
        {"client id as text", [](QJsonObject& j) { j.insert("client_id", "12"); }},
        {"unknown account status",
         [](QJsonObject& j) {
             QJsonArray accounts = j.value("vpn_usernames").toArray();
             QJsonObject account = accounts.first().toObject();
             account.insert("status", "Active");
             accounts.replace(0, account);
             j.insert("vpn_usernames", accounts);
         }},
        {"account without hosting id",
         [](QJsonObject& j) {
             QJsonArray accounts = j.value("vpn_usernames").toArray();
             QJsonObject account = accounts.first().toObject();
             account.remove("hosting_id");
             accounts.replace(0, account);
             j.insert("vpn_usernames", accounts);
         }},
    };
    for (const auto& c : cases) {
        QJsonObject json = loginReply();
        c.spoil(json);
        EXPECT_FALSE(JsonDecoder::decodeValue<LoginAPIResponseModel>(json)) << c.name;
    }
}

TEST(SignInRecords, TheSmallRepliesNeedTheirKeys) {
    EXPECT_EQ(JsonDecoder::decodeValue<PasswordResponseModel>(QJsonObject{{"password", "c2VjcmV0"}})->secret,
              QStringLiteral("c2VjcmV0"));
    EXPECT_FALSE(JsonDecoder::decodeValue<PasswordResponseModel>(QJsonObject{}));

    const auto tokens = JsonDecoder::decodeValue<MigrateTokenResponseModel>(
        QJsonObject{{"token", "a"}, {"refreshToken", "r"}});
    ASSERT_TRUE(tokens);
    EXPECT_EQ(tokens->refreshToken, QStringLiteral("r"));
    EXPECT_FALSE(JsonDecoder::decodeValue<MigrateTokenResponseModel>(QJsonObject{{"token", "a"}}));

    EXPECT_FALSE(JsonDecoder::decodeValue<MigrateToEmailResponseModel>(QJsonObject{})->migrated);
    EXPECT_EQ(
        JsonDecoder::decodeValue<MigrateToEmailResponseModel>(QJsonObject{{"migrated", "true"}})->migrated,
        QStringLiteral("true"));
}

} // namespace
