#include "FirestorePath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* text;
    bool valid;
    bool collection;
    bool document;
};

const PathCase kPaths[] = {
    {"nc_mac", true, true, false},
    {"reasons_dislike/mac", true, false, true},
    {"users/u1/vpn_accounts/a b", true, false, true},
    {"users/u1/vpn_accounts/a/notification", true, true, false},
    {"", false, false, false},
    {"/nc_mac", false, false, false},
    {"nc_mac/", false, false, false},
    {"users//vpn_accounts", false, false, false},
    {"users/../x", false, false, false},
    {"users/__id__", false, false, false},
    {"users/caf\xc3\xa9%2F", true, false, true},
};

TEST(FirestorePathTest, ParsesValidPathsAndRejectsTheRest) {
    for (const PathCase& c : kPaths) {
        SCOPED_TRACE(c.text);
        const std::optional<FirestorePath> path = FirestorePath::fromString(QString::fromUtf8(c.text));
        ASSERT_EQ(path.has_value(), c.valid);
        if (!path)
            continue;
        EXPECT_EQ(path->isCollection(), c.collection);
        EXPECT_EQ(path->isDocument(), c.document);
        EXPECT_EQ(path->toString(), QString::fromUtf8(c.text));
    }
}

TEST(FirestorePathSegmentTest, ASegmentIsOneNonEmptyPiece) {
    EXPECT_TRUE(FirestorePath::isValidSegment(QStringLiteral("user@example")));
    EXPECT_FALSE(FirestorePath::isValidSegment(QString()));
    EXPECT_FALSE(FirestorePath::isValidSegment(QStringLiteral("a/b")));
    EXPECT_FALSE(FirestorePath::isValidSegment(QStringLiteral("..")));
    EXPECT_FALSE(FirestorePath::isValidSegment(QString(1501, QLatin1Char('x'))));

    const FirestorePath users = *FirestorePath::fromString(QStringLiteral("users"));
    EXPECT_FALSE(users.child(QStringLiteral("a/b")).has_value());
    EXPECT_EQ(users.child(QStringLiteral("u1"))->toString(), QStringLiteral("users/u1"));
    EXPECT_EQ(users.child(QStringLiteral("u1"))->parent(), users);
}

} // namespace
