// The language picker: which shipped languages it lists and how, when
// Change is possible, and that only Change stores.
#include "PreferencesFixture.h"

#include <LanguagesModel.h>

#include <gtest/gtest.h>

namespace {

using LanguagesTest = PreferencesFixture;

TEST_F(LanguagesTest, ListsNamedLanguagesInShippedOrderAndMarksTheOneInUse) {
    defaults->setString(QString::fromLatin1(AppPreferences::PreferredLanguageCodeKey), QStringLiteral("de"));
    LanguagesModel model(appPreferences(), {QStringLiteral("en"), QStringLiteral("xx-invalid!"), QStringLiteral("de"),
                                            QString(), QStringLiteral("fr")});
    QStringList names;
    for (const auto& language : model.languages())
        names.append(language.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("English - American English"), QStringLiteral("German - Deutsch"),
                                  QStringLiteral("French - français")}));
    EXPECT_EQ(model.currentRow(), 1);
}

TEST_F(LanguagesTest, ChangeIsOfferedOnlyForAnotherLanguageAndOnlyItStores) {
    defaults->setString(QString::fromLatin1(AppPreferences::PreferredLanguageCodeKey), QStringLiteral("en"));
    LanguagesModel model(appPreferences(), {QStringLiteral("en"), QStringLiteral("de")});
    const struct {
        int row;
        bool enabled;
    } cases[] = {{0, false}, {1, true}, {-1, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        model.setSelectedRow(c.row);
        EXPECT_EQ(model.enableChangeButton(), c.enabled);
        if (!c.enabled) {
            EXPECT_FALSE(model.change());
            EXPECT_EQ(appPreferences().preferredLanguageCode(), QStringLiteral("en"));
        }
    }
    model.setSelectedRow(1);
    EXPECT_TRUE(model.change());
    EXPECT_EQ(appPreferences().preferredLanguageCode(), QStringLiteral("de"));
}

} // namespace
