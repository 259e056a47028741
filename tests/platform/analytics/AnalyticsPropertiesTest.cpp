#include "AnalyticsProperties.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct Record {
    int field = 0;
};

}  // namespace

Q_DECLARE_METATYPE(Record)

namespace {

TEST(AnalyticsProperties, AcceptsOnlyTheLibraryValueTypes) {
    struct Case {
        const char* name;
        QVariant value;
        bool accepted;
    };
    const Case cases[] = {
        {"text", QString("a"), true},
        {"bool", true, true},
        {"int", 3, true},
        {"int64", qint64(1) << 40, true},
        {"double", 2.5, true},
        {"date", QDateTime::currentDateTimeUtc(), true},
        {"url", QUrl("https://example.org"), true},
        {"none", QVariant(), true},
        {"null", QVariant::fromValue(nullptr), true},
        {"string list", QStringList{"a", "b"}, true},
        {"list of values", QVariantList{1, "x", QVariantList{true}}, true},
        {"dictionary", QVariantMap{{"k", 1}, {"n", QVariantMap{{"m", "v"}}}}, true},
        {"record", QVariant::fromValue(Record{1}), false},
        {"bytes", QByteArray("raw"), false},
        {"list holding a record", QVariantList{1, QVariant::fromValue(Record{})}, false},
        {"dictionary holding bytes", QVariantMap{{"k", QByteArray("x")}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsProperties::isPropertyValue(c.value), c.accepted) << c.name;
    }
}

TEST(AnalyticsProperties, ConvertIsAllOrNothing) {
    const QVariantMap good{{"a", 1}, {"b", "two"}};
    ASSERT_TRUE(AnalyticsProperties::convert(good).has_value());
    EXPECT_EQ(*AnalyticsProperties::convert(good), good);

    QVariantMap bad = good;
    bad.insert("record", QVariant::fromValue(Record{}));
    EXPECT_FALSE(AnalyticsProperties::convert(bad).has_value());
}

TEST(AnalyticsProperties, JsonFormOfDatesAddressesAndNesting) {
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    EXPECT_EQ(AnalyticsProperties::toJson(moment).toString(), "2023-11-14T22:13:20.123Z");
    EXPECT_EQ(AnalyticsProperties::toJson(QUrl("https://example.org/a")).toString(), "https://example.org/a");
    EXPECT_TRUE(AnalyticsProperties::toJson(QVariant()).isNull());
    const QJsonValue nested = AnalyticsProperties::toJson(QVariantMap{{"list", QVariantList{moment, 1}}});
    EXPECT_EQ(nested.toObject().value("list").toArray().at(0).toString(), "2023-11-14T22:13:20.123Z");
    EXPECT_EQ(nested.toObject().value("list").toArray().at(1).toInt(), 1);
}

}  // namespace
