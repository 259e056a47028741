#include "FirestoreValueCodec.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(FirestoreValueCodecTest, EveryKindDecodesToItsQtKindAndBackAgain) {
    const QJsonObject fields = json(R"({
        "s": {"stringValue": "text"}, "i": {"integerValue": "9007199254740993"}, "d": {"doubleValue": 1.5},
        "b": {"booleanValue": true}, "n": {"nullValue": null},
        "t": {"timestampValue": "2026-12-13T06:00:00.123456Z"},
        "a": {"arrayValue": {"values": [{"stringValue": "x"}, {"integerValue": "2"}]}}, "e": {"arrayValue": {}},
        "m": {"mapValue": {"fields": {"k": {"stringValue": "v"}}}},
        "r": {"referenceValue": "projects/p/databases/(default)/documents/users/u"},
        "y": {"bytesValue": "AAE="}})");
    const std::optional<QVariantMap> decoded = FirestoreValueCodec::decodeFields(fields);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->value("s"), QVariant(QStringLiteral("text")));
    EXPECT_EQ(decoded->value("i"), QVariant(qint64(9007199254740993LL)));
    EXPECT_EQ(decoded->value("d"), QVariant(1.5));
    EXPECT_EQ(decoded->value("b"), QVariant(true));
    EXPECT_EQ(decoded->value("n").typeId(), QMetaType::Nullptr);
    EXPECT_EQ(decoded->value("t"), QVariant(QDateTime(QDate(2026, 12, 13), QTime(6, 0, 0, 123), Qt::UTC)));
    EXPECT_EQ(decoded->value("a"), QVariant(QVariantList{QStringLiteral("x"), qint64(2)}));
    EXPECT_EQ(decoded->value("e"), QVariant(QVariantList{}));
    EXPECT_EQ(decoded->value("m"), QVariant(QVariantMap{{"k", QStringLiteral("v")}}));
    EXPECT_EQ(decoded->value("r").value<FirestorePath>().toString(), QStringLiteral("users/u"));
    EXPECT_EQ(decoded->value("y"), QVariant(QByteArray("\x00\x01", 2)));

    const std::optional<QVariantMap> again = FirestoreValueCodec::decodeFields(FirestoreValueCodec::encodeFields(*decoded));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->value("i"), decoded->value("i"));
    EXPECT_EQ(again->value("t"), decoded->value("t"));
    EXPECT_EQ(again->value("m"), decoded->value("m"));
}

TEST(FirestoreValueCodecTest, AMalformedValueMakesTheDocumentUnreadable) {
    for (const char* bad : {R"({"x": {"integerValue": "12a"}})", R"({"x": {"stringValue": 3}})",
                            R"({"x": {"unknownValue": 1}})", R"({"x": {"stringValue": "a", "integerValue": "1"}})",
                            R"({"x": {"timestampValue": "yesterday"}})", R"({"x": "plain"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(FirestoreValueCodec::decodeFields(json(bad)));
    }
    const QString root = QStringLiteral("projects/p/databases/(default)/documents");
    EXPECT_FALSE(FirestoreValueCodec::decodeDocument(
        json(R"({"name": "projects/other/databases/(default)/documents/c/d", "updateTime": "2026-01-01T00:00:00Z"})"),
        root))
        << "a document of another project";
    EXPECT_FALSE(FirestoreValueCodec::decodeDocument(json(R"({"name": "projects/p/databases/(default)/documents/c/d"})"),
                                                     root))
        << "no update time";
    EXPECT_TRUE(FirestoreValueCodec::decodeDocument(
        json(R"({"name": "projects/p/databases/(default)/documents/c/d", "updateTime": "2026-01-01T00:00:00Z"})"), root));
}

} // namespace
