// The country list is cached by the application as JSON, so every field has
// to survive a round trip, and bad input must fail as a whole.
#include <JsonDecoder.h>
#include <KeelCountry.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

KeelCountry sampleCountry() {
    KeelDataCenter plain{QStringLiteral("jp-tyo-01"),
                         QStringLiteral("東京 #1"),
                         QStringLiteral("198.18.4.1"),
                         QStringLiteral("jp-tyo-01.keel.example"),
                         std::nullopt,
                         {QStringLiteral("IKEV"), QStringLiteral("WireGuard")},
                         false,
                         false};
    KeelDataCenter measured = plain;
    measured.id = QStringLiteral("jp-tyo-02");
    measured.latency = 0; // a zero latency is a value, not an absence
    measured.isQuantumResistant = true;
    measured.isObfuscated = true;
    KeelCity tokyo{101, QStringLiteral("東京"), QStringLiteral("JP"), 37, {plain, measured}};
    KeelCity empty{2147483648LL, QStringLiteral("São Paulo"), QStringLiteral("JP"), std::nullopt, {}};
    return KeelCountry{QStringLiteral("JP"),
                       QStringLiteral("Japan"),
                       {QStringLiteral("IPSEC"), QStringLiteral("IKEV"), QStringLiteral("WireGuard")},
                       {QStringLiteral("p2p"), QStringLiteral("PF")},
                       37,
                       {tokyo, empty}};
}

std::optional<KeelCountry> decodeText(const QByteArray& json, QString* error = nullptr) {
    return JsonDecoder::decodeData<KeelCountry>(json, error);
}

} // namespace

TEST(KeelCountryCoding, RoundTripsEveryFieldThroughJsonText) {
    const KeelCountry country = sampleCountry();
    const QByteArray text = encodeJson(country);
    const auto decoded = decodeText(text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, country);
    // Encoding the decoded record again gives the same text.
    EXPECT_EQ(encodeJson(*decoded), text);
}

TEST(KeelCountryCoding, RoundTripsAListAsTheSettingsStoreKeepsIt) {
    KeelCountry second = sampleCountry();
    second.iso = QStringLiteral("DE");
    second.latency.reset();
    QJsonArray array{sampleCountry().encode(), second.encode()};
    const QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Compact);
    const QJsonArray back = QJsonDocument::fromJson(text).array();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(JsonDecoder::decodeValue<KeelCountry>(back.at(0)), sampleCountry());
    EXPECT_EQ(JsonDecoder::decodeValue<KeelCountry>(back.at(1)), second);
}

TEST(KeelCountryCoding, AbsentListsAndFlagsReadAsEmpty) {
    const auto country =
        decodeText(R"({"iso":"FR","name":"France","cities":[{"id":7,"name":"Paris","countryIso":"FR",
        "dataCenters":[{"id":"fr-par-01","name":"Paris #1","ip":"198.18.0.1","host":"h"}]}]})");
    ASSERT_TRUE(country.has_value());
    EXPECT_TRUE(country->protocols.isEmpty());
    EXPECT_TRUE(country->features.isEmpty());
    EXPECT_FALSE(country->latency.has_value());
    const KeelDataCenter& dc = country->cities.at(0).dataCenters.at(0);
    EXPECT_TRUE(dc.protocols.isEmpty());
    EXPECT_FALSE(dc.isQuantumResistant);
    EXPECT_FALSE(dc.isObfuscated);
}

TEST(KeelCountryCoding, RejectsMalformedRecordsWhole) {
    struct Case {
        const char* name;
        const char* json;
        const char* errorPath;
    };
    const Case cases[] = {
        {"missing iso", R"({"name":"France"})", "iso"},
        {"empty iso", R"({"iso":"","name":"France"})", "iso"},
        {"name of the wrong kind", R"({"iso":"FR","name":7})", "name"},
        {"negative latency", R"({"iso":"FR","name":"France","latency":-1})", "latency"},
        {"fractional latency", R"({"iso":"FR","name":"France","latency":1.5})", "latency"},
        {"protocols not texts", R"({"iso":"FR","name":"France","protocols":[1]})", "protocols"},
        {"one bad city",
         R"({"iso":"FR","name":"France","cities":[{"id":1,"name":"Paris","countryIso":"FR"},{"id":"2","name":"Lyon","countryIso":"FR"}]})",
         "cities[1].id"},
        {"negative city id",
         R"({"iso":"FR","name":"France","cities":[{"id":-3,"name":"Paris","countryIso":"FR"}]})",
         "cities[0].id"},
        {"data centre without id",
         R"({"iso":"FR","name":"France","cities":[{"id":1,"name":"Paris","countryIso":"FR",
            "dataCenters":[{"id":"","name":"x","ip":"1","host":"h"}]}]})",
         "cities[0].dataCenters[0].id"},
        {"flag of the wrong kind",
         R"({"iso":"FR","name":"France","cities":[{"id":1,"name":"Paris","countryIso":"FR",
            "dataCenters":[{"id":"a","name":"x","ip":"1","host":"h","isObfuscated":"yes"}]}]})",
         "cities[0].dataCenters[0].isObfuscated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(decodeText(c.json, &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String(c.errorPath))) << error.toStdString();
    }
}

TEST(KeelCityProtocols, AreTheUnionOfItsDataCentresInOrder) {
    const KeelCity city = sampleCountry().cities.at(0);
    EXPECT_EQ(city.protocols(), (QStringList{QStringLiteral("IKEV"), QStringLiteral("WireGuard")}));
    EXPECT_TRUE(sampleCountry().cities.at(1).protocols().isEmpty());
}
