#include "NotificationValueTransformers.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QVariant input;
    bool empty, nonEmpty, closeable, ctaHidden;
};

TEST(NotificationValueTransformersTest, ListFlagsCloseButtonAndCallToAction) {
    const QVariantList twoItems{QStringLiteral("a"), QStringLiteral("b")};
    const Case cases[] = {
        {"a list with items", twoItems, true, false, true, true},
        {"an empty list", QVariantList{}, false, true, true, true},
        // Only the service's own spelling "persistant" gives true; the
        // dictionary spelling is just another text.
        {"the service's persistant type", QStringLiteral("persistant"), false, false, true, false},
        {"the dictionary spelling", QStringLiteral("persistent"), false, false, false, false},
        {"a temporary notification", QStringLiteral("temporary"), false, false, false, false},
        {"a different case", QStringLiteral("Persistant"), false, false, false, false},
        {"an empty text", QString(QLatin1String("")), false, false, false, true},
        {"nothing", QVariant(), false, false, true, true},
        {"a number", QVariant(3), false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotificationValueTransformers::empty(c.input), QVariant(c.empty));
        EXPECT_EQ(NotificationValueTransformers::nonEmpty(c.input), QVariant(c.nonEmpty));
        EXPECT_EQ(NotificationValueTransformers::closeable(c.input), QVariant(c.closeable));
        EXPECT_EQ(NotificationValueTransformers::ctaHidden(c.input), QVariant(c.ctaHidden));
    }
}

} // namespace
