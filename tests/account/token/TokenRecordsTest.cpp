#include "AuthObject.h"
#include "AuthToken.h"
#include "GenericReponseWithHeader.h"
#include "TokenResponse.h"

#include <gtest/gtest.h>

namespace {

TEST(TokenRecordsTest, AuthObjectFieldsAreOptionalButTyped) {
    const auto full = JsonDecoder::decodeValue<AuthObject>(QJsonObject{{"oem-at", "a"},
                                                                       {"oem-rt", "r"},
                                                                       {"oem-type", "Bearer"},
                                                                       {"oem-ate", 600},
                                                                       {"oem-rte", 7200},
                                                                       {"customer_id", "c"}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->accessToken, "a");
    EXPECT_EQ(full->refreshTokenExpiry, 7200);
    EXPECT_EQ(JsonDecoder::decodeValue<AuthObject>(full->encode()), full);
    EXPECT_EQ(JsonDecoder::decodeValue<AuthObject>(QJsonObject{}), std::optional<AuthObject>(AuthObject{}));
    EXPECT_FALSE(JsonDecoder::decodeValue<AuthObject>(QJsonObject{{"oem-ate", "600"}}));
    EXPECT_FALSE(JsonDecoder::decodeValue<AuthObject>(QJsonObject{{"oem-at", 5}}));
}

TEST(TokenRecordsTest, TokenResponseNeedsHeaderAndBody) {
    const QJsonObject header{{"response_code", 200}, {"message", "ok"}};
    const struct {
        const char* name;
        QJsonObject json;
        bool decodes;
    } cases[] = {
        {"both", {{"header", header}, {"body", QJsonObject{{"code", "c"}}}}, true},
        {"body without code", {{"header", header}, {"body", QJsonObject{}}}, true},
        {"null code", {{"header", header}, {"body", QJsonObject{{"code", QJsonValue::Null}}}}, true},
        {"no body", {{"header", header}}, false},
        {"null body", {{"header", header}, {"body", QJsonValue::Null}}, false},
        {"no header", {{"body", QJsonObject{}}}, false},
        {"header without message",
         {{"header", QJsonObject{{"response_code", 200}}}, {"body", QJsonObject{}}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonDecoder::decodeValue<TokenResponse>(c.json).has_value(), c.decodes);
    }
    EXPECT_EQ(AuthToken::codingKeys(), QStringList{"code"});
}

TEST(TokenRecordsTest, GenericReplyHasAnOptionalTextBody) {
    const QJsonObject header{{"response_code", 200}, {"message", "Session killed"}};
    const auto withBody =
        JsonDecoder::decodeValue<GenericReponseWithHeader>(QJsonObject{{"header", header}, {"body", "done"}});
    ASSERT_TRUE(withBody);
    EXPECT_EQ(withBody->header.message, "Session killed");
    EXPECT_EQ(withBody->body, "done");
    EXPECT_TRUE(JsonDecoder::decodeValue<GenericReponseWithHeader>(QJsonObject{{"header", header}}));
    EXPECT_FALSE(
        JsonDecoder::decodeValue<GenericReponseWithHeader>(QJsonObject{{"header", header}, {"body", 1}}));
}

} // namespace
