#include <RelativeAgeText.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RelativeAgeText, ReadsEveryUnitWithSingularsAndTheFuture) {
    struct Case {
        qint64 seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 seconds ago"},
        {1, "1 second ago"},
        {59, "59 seconds ago"},
        {60, "1 minute ago"},
        {3599, "59 minutes ago"},
        {3600, "1 hour ago"},
        {86399, "23 hours ago"},
        {86400, "1 day ago"},
        {604799, "6 days ago"},
        {604800, "1 week ago"},
        {1209600, "2 weeks ago"},
        {-1, "in 1 second"},
        {-5, "in 5 seconds"},
        {-7200, "in 2 hours"},
        {std::numeric_limits<qint64>::max(), "15250284452471 weeks ago"},
        {std::numeric_limits<qint64>::min(), "in 15250284452471 weeks"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativeAgeText::ofSeconds(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(RelativeAgeText, DatesTruncateAndFarDatesSaturate) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    EXPECT_EQ(RelativeAgeText::between(now.addMSecs(-119'999), now), QStringLiteral("1 minute ago"));
    EXPECT_EQ(RelativeAgeText::between(now.addSecs(5), now), QStringLiteral("in 5 seconds"));
    // Further apart than 64 bits of milliseconds: still a text, no overflow.
    const QDateTime past = QDateTime::fromMSecsSinceEpoch(-9'000'000'000'000'000'000, Qt::UTC);
    const QDateTime future = QDateTime::fromMSecsSinceEpoch(9'000'000'000'000'000'000, Qt::UTC);
    EXPECT_TRUE(RelativeAgeText::between(past, future).endsWith(QStringLiteral("weeks ago")));
    EXPECT_TRUE(RelativeAgeText::between(future, past).startsWith(QStringLiteral("in ")));
}

} // namespace
