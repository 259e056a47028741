#include "ApiResponse.h"
#include "HttpResponseModel.h"
#include "PaymentGateway.h"
#include "ProfileResponseModel.h"
#include "SupportAPIResponseModel.h"

#include <QJsonArray>

#include <functional>

#include <gtest/gtest.h>

namespace {

QJsonObject gateway() {
    return QJsonObject{{"name", "card"}, {"recurring_gateway", 1}, {"auto_recurring", 0}, {"sku", "monthly"}};
}

QJsonObject addon() {
    return QJsonObject{{"title", "Port forwarding"}, {"expiry", "2031-01-01"}, {"status", "active"}};
}

QJsonObject profile() {
    return QJsonObject{{"client_name", "Alice"},     {"email", "a@example.com"},
                       {"phone_number", ""},         {"signup_date", "2020-01-01"},
                       {"billing_cycle", "Monthly"}, {"expiry_date", "2031-01-01"},
                       {"status", "Active"},         {"vpn_username", "vpn1"},
                       {"client_type", "Paid"},      {"payment_gateway", gateway()}};
}

using Edit = std::function<void(QJsonObject&)>;

Edit set(const char* key, QJsonValue value) {
    return [key, value](QJsonObject& json) { json.insert(QLatin1String(key), value); };
}
Edit drop(const char* key) {
    return [key](QJsonObject& json) { json.remove(QLatin1String(key)); };
}
Edit inGateway(Edit edit) {
    return [edit](QJsonObject& json) {
        QJsonObject nested = json.value("payment_gateway").toObject();
        edit(nested);
        json.insert("payment_gateway", nested);
    };
}

TEST(ProfileResponseModelTest, DecodesWholeOrNotAtAll) {
    const QJsonObject host{
        {"dns", "us1.example"}, {"protocol", "IKEV"}, {"server_type", "a"}, {"port_number", "500"}};
    const struct {
        const char* name;
        Edit edit;
        bool decodes;
    } cases[] = {
        {"as sent", [](QJsonObject&) {}, true},
        {"no dedicated IP", drop("dedicated_ip_detail"), true},
        {"null dedicated IP", set("dedicated_ip_detail", QJsonValue::Null), true},
        {"dedicated IP without hosts",
         set("dedicated_ip_detail", QJsonObject{{"ip", "1.2.3.4"}, {"iso", "US"}}), false},
        {"host port as a number",
         set("dedicated_ip_detail", QJsonObject{{"ip", "1.2.3.4"},
                                                {"iso", "US"},
                                                {"hosts", QJsonArray{QJsonObject{{"dns", "d"},
                                                                                 {"protocol", "p"},
                                                                                 {"server_type", "s"},
                                                                                 {"port_number", 500}}}}}),
         false},
        {"full dedicated IP",
         set("dedicated_ip_detail",
             QJsonObject{{"ip", "1.2.3.4"}, {"iso", "US"}, {"hosts", QJsonArray{host}}}),
         true},
        {"no payment gateway", drop("payment_gateway"), false},
        {"gateway without sku", inGateway(drop("sku")), false},
        {"gateway without auto_recurring", inGateway(drop("auto_recurring")), false},
        {"gateway without subscription id", inGateway(drop("subscription_id")), true},
        {"add-on without slug", set("active_addons", QJsonArray{addon()}), true},
        {"add-on without expiry", set("addons", QJsonArray{QJsonObject{{"title", "t"}, {"status", "s"}}}),
         false},
        {"empty add-on list", set("active_addons", QJsonArray{}), true},
        {"password_manager 1", set("password_manager", 1), false},
        {"password_manager true", set("password_manager", true), true},
        {"is_trial true", set("is_trial", true), false},
        {"is_trial 1", set("is_trial", 1), true},
        {"client_id as text", set("client_id", "42"), false},
        {"client_id missing", drop("client_id"), true},
        {"email missing", drop("email"), false},
        {"email null", set("email", QJsonValue::Null), false},
        {"status as a number", set("status", 1), false},
        {"unknown keys", set("favourite_colour", "blue"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject json = profile();
        c.edit(json);
        QString error;
        const auto decoded = JsonDecoder::decodeValue<ProfileResponseModel>(json, &error);
        EXPECT_EQ(decoded.has_value(), c.decodes) << error.toStdString();
    }
}

TEST(ProfileResponseModelTest, EncodesBackToWhatItDecodedFrom) {
    QJsonObject json = profile();
    json.insert("active_addons", QJsonArray{addon()});
    json.insert("client_id", 42);
    json.insert("password_manager", false);
    json.insert("uuid", "7d1f3c2a-0000-4000-8000-000000000001");
    json.insert("dedicated_ip_detail",
                QJsonObject{{"ip", "1.2.3.4"}, {"iso", "US"}, {"hosts", QJsonArray{}}});
    const auto decoded = JsonDecoder::decodeValue<ProfileResponseModel>(json);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->encode(), json);
    EXPECT_FALSE(decoded->encode().contains("addons")) << "empty optional fields are left out";
    EXPECT_EQ(decoded->uuid, "7d1f3c2a-0000-4000-8000-000000000001");
    EXPECT_FALSE(JsonDecoder::decodeValue<ProfileResponseModel>(profile())->uuid) << "the uuid is optional";
    EXPECT_EQ(ProfileResponseModel::codingKeys().size(), 25);
    EXPECT_EQ(ProfileResponseModel::codingKeys().first(), "client_id");
}

TEST(SupportAPIResponseModelTest, EveryFieldIsOptionalButTyped) {
    const auto empty = JsonDecoder::decodeValue<SupportAPIResponseModel>(QJsonObject{});
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, SupportAPIResponseModel{});
    EXPECT_FALSE(JsonDecoder::decodeValue<SupportAPIResponseModel>(QJsonObject{{"id", "7"}}));
    const auto full = JsonDecoder::decodeValue<SupportAPIResponseModel>(
        QJsonObject{{"result", "success"}, {"id", 7}, {"tid", "ABC-1"}, {"c", "x"}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->tid, "ABC-1");
    EXPECT_EQ(full->id, 7);
}

TEST(HttpResponseModelTest, TheBodyIsRequiredAndWhole) {
    EXPECT_TRUE(JsonDecoder::decodeValue<HttpResponseModel<SupportAPIResponseModel>>(
        QJsonObject{{"body", QJsonObject{}}}));
    EXPECT_FALSE(JsonDecoder::decodeValue<HttpResponseModel<SupportAPIResponseModel>>(QJsonObject{}));
    EXPECT_FALSE(JsonDecoder::decodeValue<HttpResponseModel<SupportAPIResponseModel>>(
        QJsonObject{{"body", QJsonValue::Null}}));
    EXPECT_FALSE(JsonDecoder::decodeValue<HttpResponseModel<ProfileResponseModel>>(
        QJsonObject{{"body", QJsonObject{}}}));
    const auto wrapped =
        JsonDecoder::decodeValue<HttpResponseModel<ProfileResponseModel>>(QJsonObject{{"body", profile()}});
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->body.vpnUsername, "vpn1");
}

TEST(ApiResponseTest, TheHeaderIsRequiredWithBothFields) {
    const struct {
        const char* name;
        QJsonObject json;
        bool decodes;
    } cases[] = {
        {"no header", {{"body", QJsonObject{}}}, false},
        {"header without message", {{"header", QJsonObject{{"response_code", 200}}}}, false},
        {"code as text", {{"header", QJsonObject{{"response_code", "200"}, {"message", "ok"}}}}, false},
        {"header alone", {{"header", QJsonObject{{"response_code", 500}, {"message", "down"}}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonDecoder::decodeValue<ApiResponse<SupportAPIResponseModel>>(c.json).has_value(),
                  c.decodes);
    }
}

} // namespace
