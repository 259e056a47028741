#include "StoredValues.h"
#include "KeelDataFetcherServer.h"
#include "UserDefaults.h"

#include <QDateTime>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// A record of two fields, "name" required.
struct Sample {
    QString name;
    qint64 count = 0;

    static Sample decode(JsonDecoder& decoder) {
        Sample sample;
        sample.name = decoder.string(QStringLiteral("name"));
        sample.count = decoder.optionalInteger(QStringLiteral("count")).value_or(0);
        return sample;
    }
    QJsonObject encode() const { return {{QStringLiteral("name"), name}, {QStringLiteral("count"), count}}; }
};

QByteArray json(const char* text) {
    return QByteArray(text);
}

QStringList names(const std::optional<QList<Sample>>& samples) {
    QStringList out;
    for (const Sample& sample : samples.value_or(QList<Sample>()))
        out.append(sample.name);
    return out;
}

const QString Key = QStringLiteral("AppPreference.sample");

class StoredValuesTest : public ::testing::Test {
protected:
    UserDefaults defaults;
    StoredValues stored{defaults};
};

TEST_F(StoredValuesTest, OneRecordRoundTripsAsItsCompactJson) {
    stored.setCodable<Sample>(Sample{QStringLiteral("Zürich"), 3}, Key);

    ASSERT_EQ(defaults.object(Key).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(
        QJsonDocument::fromJson(*defaults.data(Key)).object(),
        (QJsonObject{{QStringLiteral("name"), QStringLiteral("Zürich")}, {QStringLiteral("count"), 3}}));
    const auto back = stored.codable<Sample>(Key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, QStringLiteral("Zürich"));
    EXPECT_EQ(back->count, 3);
}

TEST_F(StoredValuesTest, AnAbsentRecordIsStoredAsJsonNullAndReadsAsNone) {
    stored.setCodable<Sample>(Sample{QStringLiteral("old"), 1}, Key);
    stored.setCodable<Sample>(std::nullopt, Key);

    EXPECT_EQ(defaults.data(Key), std::optional<QByteArray>(QByteArrayLiteral("null")));
    EXPECT_FALSE(stored.codable<Sample>(Key));
}

TEST_F(StoredValuesTest, OneRecordReadsAsNoneForAnyOtherStoredValue) {
    const struct {
        const char* what;
        QVariant value;
    } cases[] = {
        {"text", QStringLiteral("{\"name\":\"x\"}")},
        {"number", 7},
        {"Boolean", true},
        {"date", QDateTime::currentDateTimeUtc()},
        {"array of data", QVariantList{json(R"({"name":"x"})")}},
        {"dictionary", QVariantMap{{QStringLiteral("name"), QStringLiteral("x")}}},
        {"data that is no JSON", json("not json")},
        {"data of a JSON array", json(R"([{"name":"x"}])")},
        {"data missing a required field", json(R"({"count":1})")},
        {"data with a mistyped field", json(R"({"name":1})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaults.set(Key, c.value);
        EXPECT_FALSE(stored.codable<Sample>(Key));
    }
    defaults.remove(Key);
    EXPECT_FALSE(stored.codable<Sample>(Key));
}

TEST_F(StoredValuesTest, ListIsAnArrayOfOneDataObjectPerElement) {
    stored.setCodableArray<Sample>(QList<Sample>{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}}, Key);

    const auto items = defaults.array(Key);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);
    for (const QVariant& item : *items) {
        EXPECT_EQ(item.typeId(), QMetaType::QByteArray);
    }
    EXPECT_EQ(QJsonDocument::fromJson(items->at(1).toByteArray()).object().value(QStringLiteral("name")),
              QStringLiteral("b"));
    EXPECT_EQ(names(stored.codableArray<Sample>(Key)),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(StoredValuesTest, EmptyAndAbsentListsStayApart) {
    stored.setCodableArray<Sample>(QList<Sample>{}, Key);
    EXPECT_EQ(defaults.array(Key), std::optional<QVariantList>(QVariantList{}));
    const auto empty = stored.codableArray<Sample>(Key);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());

    stored.setCodableArray<Sample>(std::nullopt, Key);
    EXPECT_FALSE(defaults.contains(Key));
    EXPECT_FALSE(stored.codableArray<Sample>(Key));
}

// Reading a stored list: elements that are not data, or data that no longer
// decodes, are skipped and the rest keep their order. One bad element must
// never make the whole list read as none: the recents or favourites would
// vanish, and the next write would lose them for good.
TEST_F(StoredValuesTest, ListReadingSkipsBadElementsAndKeepsTheRest) {
    const QByteArray a = json(R"({"name":"a"})");
    const QByteArray b = json(R"({"name":"b"})");
    const QByteArray c = json(R"({"name":"c"})");
    const struct {
        const char* what;
        QVariant value;
        std::optional<QStringList> expected;
    } cases[] = {
        {"three good elements", QVariantList{a, b, c}, QStringList{"a", "b", "c"}},
        {"middle element written by another version", QVariantList{a, json(R"({"title":"b"})"), c},
         QStringList{"a", "c"}},
        {"middle element is no JSON", QVariantList{a, json("{"), c}, QStringList{"a", "c"}},
        {"one text element", QVariantList{a, QStringLiteral("b"), c}, QStringList{"a", "c"}},
        {"one null placeholder", QVariantList{a, QVariant::fromValue(nullptr), c}, QStringList{"a", "c"}},
        {"one nested array", QVariantList{QVariantList{a}, b}, QStringList{"b"}},
        {"every element bad", QVariantList{json("{}"), 5}, QStringList{}},
        {"data instead of an array", a, std::nullopt},
        {"text instead of an array", QStringLiteral("a"), std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        defaults.set(Key, testCase.value);
        const auto read = stored.codableArray<Sample>(Key);
        ASSERT_EQ(read.has_value(), testCase.expected.has_value());
        if (read) {
            EXPECT_EQ(names(read), *testCase.expected);
        }
    }
}

TEST_F(StoredValuesTest, SharedRecordsUseANullPointerForNone) {
    using Server = KeelDataFetcherTypes::Server;
    auto server = std::make_shared<Server>(QStringLiteral("DE"), QStringLiteral("Germany"),
                                           KeelDataFetcherTypes::ServerType::Country, QStringLiteral("DE"));
    stored.setCodable<std::shared_ptr<Server>>(server, Key);
    const std::shared_ptr<Server> back = stored.codable<std::shared_ptr<Server>>(Key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, QStringLiteral("Germany"));

    stored.setCodable<std::shared_ptr<Server>>(nullptr, Key);
    EXPECT_EQ(defaults.data(Key), std::optional<QByteArray>(QByteArrayLiteral("null")));
    EXPECT_FALSE(stored.codable<std::shared_ptr<Server>>(Key));
}

TEST_F(StoredValuesTest, AListElementThatCannotBeEncodedBecomesTheNullPlaceholder) {
    using Server = KeelDataFetcherTypes::Server;
    const QList<std::shared_ptr<Server>> servers{
        std::make_shared<Server>(QStringLiteral("1"), QStringLiteral("Oslo"),
                                 KeelDataFetcherTypes::ServerType::City, QStringLiteral("NO")),
        nullptr,
        std::make_shared<Server>(QStringLiteral("2"), QStringLiteral("Lima"),
                                 KeelDataFetcherTypes::ServerType::City, QStringLiteral("PE")),
    };
    stored.setCodableArray(std::optional(servers), Key);

    const auto items = defaults.array(Key);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3);
    EXPECT_EQ(items->at(1).typeId(), QMetaType::Nullptr);

    const auto back = stored.codableArray<std::shared_ptr<Server>>(Key);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2);
    EXPECT_EQ(back->at(0)->name, QStringLiteral("Oslo"));
    EXPECT_EQ(back->at(1)->name, QStringLiteral("Lima"));
}

} // namespace
