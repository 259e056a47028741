#include "ActiveAddon.h"
#include "DedicatedIPDetail.h"
#include "Domain.h"
#include "RequestError.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

RequestError requestError(const QString& domain, qint64 code, const QString& description) {
    RequestError error;
    error.domain = domain;
    error.code = code;
    error.localizedDescription = description;
    return error;
}

TEST(DomainRecordTest, DecodingKeepsBareHostNames) {
    const struct {
        const char* stored;
        const char* held;
    } cases[] = {
        {"https://api.example.org/", "api.example.org"},
        {"https://api.example.org", "api.example.org"},
        {"api.example.org", "api.example.org"},
        {"http://api.example.org/", "http:api.example.org"},
        {"https://api.example.org/v1/", "api.example.orgv1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto domain = JsonDecoder::decodeValue<Domain>(
            QJsonObject{{"authTokenUrl", QLatin1String(c.stored)}, {"servicesUrl", QLatin1String(c.stored)}});
        ASSERT_TRUE(domain);
        EXPECT_EQ(domain->authTokenUrl, QLatin1String(c.held));
        EXPECT_EQ(domain->servicesUrl, QLatin1String(c.held));
    }
    EXPECT_FALSE(JsonDecoder::decodeValue<Domain>(QJsonObject{{"authTokenUrl", "a"}}));
    EXPECT_FALSE(JsonDecoder::decodeValue<Domain>(QJsonObject{{"authTokenUrl", "a"}, {"servicesUrl", 1}}));
}

TEST(ActiveAddonRecordTest, SlugIsOptionalAndLeftOutWhenEmpty) {
    const auto addon = JsonDecoder::decodeValue<ActiveAddon>(
        QJsonObject{{"title", "Dedicated IP"}, {"expiry", "2031-01-01"}, {"status", "active"}});
    ASSERT_TRUE(addon);
    EXPECT_EQ(addon->slug, QString());
    EXPECT_EQ(addon->encode().keys(), (QStringList{"expiry", "status", "title"}));
    EXPECT_EQ(JsonDecoder::decodeValue<ActiveAddon>(addon->encode()), addon);

    ActiveAddon withSlug = *addon;
    withSlug.slug = QStringLiteral("dedicated-ip");
    EXPECT_EQ(JsonDecoder::decodeValue<ActiveAddon>(withSlug.encode()), std::optional<ActiveAddon>(withSlug));

    EXPECT_FALSE(JsonDecoder::decodeValue<ActiveAddon>(QJsonObject{{"title", "x"}, {"status", "active"}}));
}

TEST(DedicatedIPDetailRecordTest, RoundTripsWithItsHostsInOrder) {
    const DedicatedIPDetail detail{
        QStringLiteral("203.0.113.5"),
        QStringLiteral("US"),
        {{QStringLiteral("us1.example"), QStringLiteral("IKEV"), QStringLiteral("a"), QStringLiteral("500")},
         {QStringLiteral("us2.example"), QStringLiteral("UDP"), QStringLiteral("b"), QStringLiteral("1194")}},
    };
    EXPECT_EQ(JsonDecoder::decodeValue<DedicatedIPDetail>(detail.encode()),
              std::optional<DedicatedIPDetail>(detail));
    EXPECT_TRUE(JsonDecoder::decodeValue<DedicatedIPDetail>(
        QJsonObject{{"ip", "203.0.113.5"}, {"iso", "US"}, {"hosts", QJsonArray{}}}));
    EXPECT_FALSE(
        JsonDecoder::decodeValue<DedicatedIPDetail>(QJsonObject{{"ip", "203.0.113.5"}, {"iso", "US"}}));
}

TEST(RequestErrorRecordTest, RoundTrips) {
    const RequestError error =
        requestError(QStringLiteral("HarborlineVPNError"), -1009, QStringLiteral("offline"));
    EXPECT_EQ(JsonDecoder::decodeValue<RequestError>(error.encode()), std::optional<RequestError>(error));
    EXPECT_FALSE(JsonDecoder::decodeValue<RequestError>(QJsonObject{{"domain", "x"}, {"code", "1"}}));
}

} // namespace
