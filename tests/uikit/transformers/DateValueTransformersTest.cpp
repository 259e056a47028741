#include "DateValueTransformers.h"
#include "ManualClock.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

} // namespace

TEST(DateValueTransformersTest, AddonDate) {
    struct Case {
        QVariant input;
        QString output;
    };
    const Case cases[] = {
        {QStringLiteral("2024-03-05"), QStringLiteral("05 Mar, 2024")},
        {QStringLiteral("2023-12-31"), QStringLiteral("31 Dec, 2023")},
        {QStringLiteral("2024-02-30"), QString()},
        {QStringLiteral("05/03/2024"), QString()},
        {QStringLiteral(""), QString()},
        {QVariant(), QString()},
        {QVariant(QDate(2024, 3, 5)), QString()},
    };
    for (const Case& c : cases) {
        const QVariant result = DateValueTransformers::addonDate(c.input, english);
        EXPECT_EQ(result.metaType(), QMetaType::fromType<QString>());
        EXPECT_EQ(result.toString(), c.output) << c.input.toString().toStdString();
    }
}

TEST(DateValueTransformersTest, TimeAgoNamesTheNearDaysAndWritesOthersInLongForm) {
    const QDate today(2024, 3, 10);
    struct Case {
        QVariant input;
        QString output;
    };
    const Case cases[] = {
        {QDate(2024, 3, 10), QStringLiteral("Today")},
        {QDate(2024, 3, 9), QStringLiteral("Yesterday")},
        {QDate(2024, 3, 11), QStringLiteral("Tomorrow")},
        {QDate(2024, 3, 5), QStringLiteral("March 5, 2024")},
        {QDateTime(QDate(2023, 12, 24), QTime(15, 0)), QStringLiteral("December 24, 2023")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateValueTransformers::timeAgo(c.input, today, english).toString(), c.output);
    EXPECT_FALSE(DateValueTransformers::timeAgo(QVariant(), today, english).isValid());
    EXPECT_FALSE(DateValueTransformers::timeAgo(QStringLiteral("2024-03-10"), today, english).isValid());
    EXPECT_FALSE(DateValueTransformers::timeAgo(QDate(), today, english).isValid());
}

TEST(DateValueTransformersTest, TimeAgoCountsFromTheClocksToday) {
    ManualClock clock(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    EXPECT_EQ(DateValueTransformers::timeAgo(QDate(2024, 3, 10), clock).toString(), QStringLiteral("Today"));
    clock.advance(std::chrono::hours(24));
    EXPECT_EQ(DateValueTransformers::timeAgo(QDate(2024, 3, 10), clock).toString(),
              QStringLiteral("Yesterday"));
}
