// The typed readers and what the store accepts.
#include "UserDefaults.h"

#include <QPoint>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(UserDefaultsReaders, ConvertBetweenKindsAsCallersExpect) {
    struct Case {
        const char* name;
        QVariant stored; // invalid: key absent
        std::optional<QString> string;
        bool boolean;
        qint64 integer;
        double doubleValue;
    };
    const Case cases[] = {
        {"absent", QVariant(), std::nullopt, false, 0, 0.0},
        {"text of an integer", QStringLiteral("42"), QStringLiteral("42"), true, 42, 42.0},
        {"text of a large integer", QStringLiteral("9007199254740993"), QStringLiteral("9007199254740993"),
         true, 9007199254740993LL, 9007199254740992.0},
        {"text of a fraction", QStringLiteral(" 3.9 "), QStringLiteral(" 3.9 "), true, 3, 3.9},
        {"text YES", QStringLiteral("YES"), QStringLiteral("YES"), true, 1, 1.0},
        {"text true", QStringLiteral("true"), QStringLiteral("true"), true, 1, 1.0},
        {"text no", QStringLiteral("no"), QStringLiteral("no"), false, 0, 0.0},
        {"text zero", QStringLiteral("0"), QStringLiteral("0"), false, 0, 0.0},
        {"other text", QStringLiteral("abc"), QStringLiteral("abc"), false, 0, 0.0},
        {"integer", QVariant(qlonglong(7)), QStringLiteral("7"), true, 7, 7.0},
        {"integer zero", QVariant(qlonglong(0)), QStringLiteral("0"), false, 0, 0.0},
        {"double", QVariant(2.5), QStringLiteral("2.5"), true, 2, 2.5},
        {"negative double", QVariant(-2.5), QStringLiteral("-2.5"), true, -2, -2.5},
        {"huge double clamps", QVariant(1e300), QStringLiteral("1e+300"), true,
         std::numeric_limits<qint64>::max(), 1e300},
        {"Boolean true", QVariant(true), QStringLiteral("1"), true, 1, 1.0},
        {"Boolean false", QVariant(false), QStringLiteral("0"), false, 0, 0.0},
        {"data", QVariant(QByteArray("1")), std::nullopt, false, 0, 0.0},
        {"date", QVariant(QDateTime::fromSecsSinceEpoch(5, Qt::UTC)), std::nullopt, false, 0, 0.0},
        {"array", QVariant(QVariantList{qlonglong(1)}), std::nullopt, false, 0, 0.0},
        {"dictionary", QVariant(QVariantMap{{QStringLiteral("a"), true}}), std::nullopt, false, 0, 0.0},
    };
    UserDefaults store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QStringLiteral("key");
        store.set(key, c.stored);
        EXPECT_EQ(store.string(key), c.string);
        EXPECT_EQ(store.boolean(key), c.boolean);
        EXPECT_EQ(store.integer(key), c.integer);
        EXPECT_DOUBLE_EQ(store.doubleValue(key), c.doubleValue);
    }
}

TEST(UserDefaultsReaders, StructuredReadersAcceptOnlyTheirOwnKind) {
    const QVariant values[] = {
        QByteArray("bytes"),
        QStringLiteral("text"),
        QVariant(qlonglong(1)),
        QVariant(1.0),
        QVariant(true),
        QDateTime::fromMSecsSinceEpoch(1234, Qt::UTC),
        QVariantList{QStringLiteral("x")},
        QVariantMap{{QStringLiteral("x"), qlonglong(1)}},
    };
    UserDefaults store;
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.typeName());
        store.set(QStringLiteral("k"), value);
        const auto id = value.typeId();
        EXPECT_EQ(store.data(QStringLiteral("k")).has_value(), id == QMetaType::QByteArray);
        EXPECT_EQ(store.date(QStringLiteral("k")).has_value(), id == QMetaType::QDateTime);
        EXPECT_EQ(store.array(QStringLiteral("k")).has_value(), id == QMetaType::QVariantList);
        EXPECT_EQ(store.dictionary(QStringLiteral("k")).has_value(), id == QMetaType::QVariantMap);
    }
}

TEST(UserDefaultsReaders, NullPlaceholderIsAKindOfItsOwnInsideArrays) {
    UserDefaults store;
    store.set(QStringLiteral("list"), QVariantList{QByteArray("{}"), UserDefaults::nullPlaceholder()});
    const auto list = store.array(QStringLiteral("list"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0).typeId(), QMetaType::QByteArray);
    EXPECT_TRUE(UserDefaults::isNullPlaceholder(list->at(1)));
    EXPECT_NE(list->at(1).typeId(), QMetaType::QByteArray);
    EXPECT_FALSE(UserDefaults::isNullPlaceholder(list->at(0)));
}

TEST(UserDefaultsWriting, ValuesOfUnknownKindsAreRefusedAndLeaveTheOldValue) {
    const QVariant refused[] = {
        QVariant(QPoint(1, 2)),
        QVariant(QUrl(QStringLiteral("https://example.invalid"))),
        QVariant(std::numeric_limits<qulonglong>::max()),
        QVariant(QDateTime()),
        QVariant(QVariantList{qlonglong(1), QVariant(QPoint(1, 2))}),
        QVariant(QVariantMap{{QStringLiteral("p"), QVariant(QPoint(1, 2))}}),
    };
    UserDefaults store;
    for (const QVariant& value : refused) {
        SCOPED_TRACE(value.typeName());
        store.setString(QStringLiteral("k"), QStringLiteral("old"));
        store.set(QStringLiteral("k"), value);
        EXPECT_EQ(store.string(QStringLiteral("k")), QStringLiteral("old"));
    }
}

TEST(UserDefaultsWriting, InMemoryStoreWritesNoFile) {
    UserDefaults store;
    store.setString(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_TRUE(store.filePath().isEmpty());
    EXPECT_TRUE(store.contains(QStringLiteral("k")));
    EXPECT_EQ(store.keys(), QStringList{QStringLiteral("k")});
}

} // namespace
