#include "ErrorCodeTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorCodeTemplate, ReplacesIntegerPlaceholdersAndKeepsEverythingElse) {
    const struct {
        const char* text;
        qint64 code;
        const char* filled;
    } cases[] = {
        {"Cannot connect (Error Code %d)", 5043, "Cannot connect (Error Code 5043)"},
        {"%i|%u|%ld|%lld|%qd|%zd|%hhd", 7, "7|7|7|7|7|7|7"},
        {"%1$d, %05d, %-3d, %+d", 7, "7, 7, 7, 7"},
        {"Code %d", -99999, "Code -99999"},
        {"%d and again %d", 12, "12 and again 12"},
        {"100%% sure (%d)", 1, "100% sure (1)"},
        {"%%d", 1, "%d"},
        // Conversions that would read or write memory with a formatter.
        {"%s%n%x%p%@%.2f%*d", 1, "%s%n%x%p%@%.2f%*d"},
        {"{code} and %{code}", 1, "{code} and %{code}"},
        {"ends in %", 1, "ends in %"},
        {"ends in %l", 1, "ends in %l"},
        {"ends in %1$", 1, "ends in %1$"},
        {"no placeholder", 1, "no placeholder"},
        {"", 1, ""},
        {"Ünïcode %d ✓", 3, "Ünïcode 3 ✓"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorCodeTemplate::fill(QString::fromUtf8(c.text), c.code), QString::fromUtf8(c.filled));
    }
}

} // namespace
