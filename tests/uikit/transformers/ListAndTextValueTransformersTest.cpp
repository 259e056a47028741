#include "KeelDataFetcherServer.h"
#include "ListValueTransformers.h"
#include "TextValueTransformers.h"

#include <gtest/gtest.h>

#include <memory>

using Server = KeelDataFetcherTypes::Server;

TEST(ListValueTransformersTest, EmptinessOfTheCountryLists) {
    struct Case {
        const char* name;
        QVariant list;
        bool empty;
        bool notEmpty;
    };
    const QList<std::shared_ptr<Server>> rows{std::make_shared<Server>()};
    const Case cases[] = {
        {"empty variant list", QVariantList(), true, false},
        {"variant list", QVariantList{1}, false, true},
        {"string list", QStringList{QStringLiteral("de")}, false, true},
        {"empty rows", QVariant::fromValue(QList<std::shared_ptr<Server>>()), true, false},
        {"rows", QVariant::fromValue(rows), false, true},
        {"int list", QVariant::fromValue(QList<int>{1, 2}), false, true},
        // Not a list: both flags false.
        {"nothing", QVariant(), false, false},
        {"text", QStringLiteral("abc"), false, false},
        {"empty text", QString(), false, false},
        {"number", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListValueTransformers::countriesEmpty(c.list).toBool(), c.empty);
        EXPECT_EQ(ListValueTransformers::countriesNotEmpty(c.list).toBool(), c.notEmpty);
    }
}

TEST(TextValueTransformersTest, SupportButtonIsEnabledByAnyVisibleText) {
    struct Case {
        QVariant text;
        bool enabled;
    };
    const Case cases[] = {
        {QStringLiteral("Hello"), true},
        {QStringLiteral("  x \n"), true},
        {QStringLiteral(""), false},
        {QStringLiteral(" \n\t \r\n"), false},
        {QString(QChar(0x00A0)) + QChar(0x2003), false},
        {QVariant(), false},
        {QVariant(1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextValueTransformers::supportButtonEnabled(c.text).toBool(), c.enabled)
            << c.text.toString().toStdString();
}
