#include "L10n.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(L10nTest, KnownKeysShowTheirTextAndMissingKeysShowTheKey) {
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"alert.password.changed.title", "Password changed"},
        {"appearance.system.default", "System Default"},
        {"general.recommendedlocation.title", "Recommended Location"},
        {"no.such.key", "no.such.key"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(L10n::text(c.key), QString::fromUtf8(c.expected));
        EXPECT_EQ(L10n::text(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
    }
}

TEST(L10nTest, FormatFillsPlaceholdersOnceWithPlainArguments) {
    const struct {
        const char* name;
        const char* key;
        QStringList args;
        const char* expected;
    } cases[] = {
        {"table text",
         "submit.ticket.popup.message %@",
         {QStringLiteral("T-42")},
         "Your ticket number is T-42. Our support team will get back to you soon."},
        {"argument holding %1 stays as it is",
         "submit.ticket.popup.message %@",
         {QStringLiteral("%1 and %@")},
         "Your ticket number is %1 and %@. Our support team will get back to you soon."},
        {"missing key with %@ takes arguments in order",
         "missing.key %@ %@",
         {QStringLiteral("a"), QStringLiteral("%2")},
         "missing.key a %2"},
        {"numbered placeholders in any order",
         "missing %2-%1",
         {QStringLiteral("x"), QStringLiteral("%1")},
         "missing %1-x"},
        {"numbered placeholder with no argument stays",
         "missing %1 %3",
         {QStringLiteral("only")},
         "missing only %3"},
        {"%@ with no argument left stays", "missing %@ %@", {QStringLiteral("only")}, "missing only %@"},
        {"two-digit placeholder",
         "missing %10",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"},
         "missing ten"},
        {"digit after a one-digit placeholder", "missing %10", {QStringLiteral("one")}, "missing one0"},
        {"percent signs are kept", "100% %", {QStringLiteral("unused")}, "100% %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(L10n::format(c.key, c.args), QString::fromUtf8(c.expected));
    }
}

TEST(L10nTest, InstallChoosesATableAndFallsBackToEnglish) {
    EXPECT_TRUE(L10n::availableLanguages().contains(QStringLiteral("en")));
    EXPECT_FALSE(L10n::install(QStringLiteral("xx")));
    EXPECT_EQ(L10n::text("alert.password.changed.title"), QStringLiteral("Password changed"));
    EXPECT_TRUE(L10n::install(QStringLiteral("en")));
    // Installed into the application, so Qt's own lookup finds the texts too.
    EXPECT_EQ(qtTrId("appearance.dark"), QStringLiteral("Dark"));
}

} // namespace
