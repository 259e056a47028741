#include "NotificationValueTransformers.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using namespace NotificationValueTransformers;

TEST(NotificationValueTransformers, FlagsTable) {
    struct Case {
        const char* name;
        QVariant (*transform)(const QVariant&);
        QVariant input;
        bool expected;
    };
    const Case cases[] = {
        {"list with elements", hasElements, QVariantList{1, 2}, true},
        {"empty list", hasElements, QVariantList(), false},
        {"not a list", hasElements, QStringLiteral("x"), false},
        {"nothing", hasElements, QVariant(), false},
        {"empty list hides the list", hasNoElements, QVariantList(), true},
        {"list with elements shows it", hasNoElements, QVariantList{1}, false},
        {"not a list shows it", hasNoElements, 3, false},
        // Only a temporary notification can be closed (a persistent one never).
        {"temporary", closeable, QStringLiteral("temporary"), true},
        {"persistent", closeable, QStringLiteral("persistent"), false},
        {"misspelt persistent", closeable, QStringLiteral("persistant"), false},
        {"other case", closeable, QStringLiteral("Temporary"), false},
        {"no type", closeable, QVariant(), false},
        {"empty title", ctaHidden, QString(), true},
        {"title", ctaHidden, QStringLiteral("Renew"), false},
        {"no title", ctaHidden, QVariant(), true},
        {"not a text", ctaHidden, QDateTime(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.transform(c.input), QVariant(c.expected)) << c.name;
}

} // namespace
