// Whether Chromium's sandbox keeps the engine from starting, read from the
// switches as the engine reads them: each row for root or a set-id program
// is what Qt 6.4's engine did (ended the program with status 1, or started).
#include <WebEngineSandbox.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr uid_t Root = 0;
constexpr uid_t User = 1000;

struct SandboxCase {
    const char* name;
    std::optional<uid_t> userId;
    // Unset when null.
    const char* disableSandbox;
    const char* chromiumFlags;
    QStringList arguments;
    bool stops;
};

TEST(WebEngineSandbox, StopsTheEngineForRootUnlessTheEngineIsToldToRunWithoutIt) {
    const QStringList program{QStringLiteral("HarborlineVPN")};
    const auto with = [&program](std::initializer_list<const char*> more) {
        QStringList arguments = program;
        for (const char* argument : more)
            arguments.append(QString::fromLatin1(argument));
        return arguments;
    };
    const SandboxCase cases[] = {
        {"root, nothing set", Root, nullptr, nullptr, program, true},
        {"a user", User, nullptr, nullptr, program, false},
        {"a set-id program (its ids differ)", std::nullopt, nullptr, nullptr, program, true},
        {"a set-id program, sandbox variable set", std::nullopt, "1", nullptr, program, false},
        {"root, sandbox variable 1", Root, "1", nullptr, program, false},
        {"root, sandbox variable empty", Root, "", nullptr, program, false},
        {"root, sandbox variable 0 (set is set)", Root, "0", nullptr, program, false},
        {"root, flags with no-sandbox among others", Root, nullptr, "--disable-gpu  --no-sandbox", program, false},
        {"root, flags with no-sandbox only as part of another", Root, nullptr, "--no-sandboxing", program, true},
        {"root, flags with another switch ending in no-sandbox", Root, nullptr, "--x-no-sandbox", program, true},
        {"root, flags without no-sandbox", Root, nullptr, "--disable-gpu", program, true},
        {"root, flags with a one-dash no-sandbox", Root, nullptr, "-no-sandbox", program, false},
        {"root, flags with no-sandbox given a value", Root, nullptr, "--no-sandbox=1", program, false},
        {"root, flags with no-sandbox in capitals", Root, nullptr, "--NO-SANDBOX", program, true},
        {"root, flags with no-sandbox in quotes", Root, nullptr, "\"--no-sandbox\"", program, false},
        {"root, flags quoting no-sandbox into another argument", Root, nullptr, "\"--disable-gpu --no-sandbox\"",
         program, true},
        {"root, flags with no-sandbox after a lone --", Root, nullptr, "-- --no-sandbox", program, true},
        {"root, no-sandbox among the program's own arguments", Root, nullptr, nullptr, with({"--no-sandbox"}), true},
        {"root, no-sandbox after --webEngineArgs", Root, nullptr, nullptr, with({"--webEngineArgs", "--no-sandbox"}),
         false},
        {"root, no-sandbox after --webengineargs", Root, nullptr, nullptr, with({"--webengineargs", "--no-sandbox"}),
         true},
        {"root, no-sandbox before --webEngineArgs", Root, nullptr, nullptr, with({"--no-sandbox", "--webEngineArgs"}),
         true},
        {"root, empty flags hide the program's engine arguments", Root, nullptr, "",
         with({"--webEngineArgs", "--no-sandbox"}), true},
        {"root, flags hide the program's engine arguments", Root, nullptr, "--disable-gpu",
         with({"--webEngineArgs", "--no-sandbox"}), true},
    };
    for (const SandboxCase& c : cases) {
        WebEngineSandbox::Process process;
        process.userId = c.userId;
        process.environment.insert(QStringLiteral("HOME"), QStringLiteral("/root"));
        if (c.disableSandbox)
            process.environment.insert(QString::fromLatin1(WebEngineSandbox::DisableVariable),
                                       QString::fromLatin1(c.disableSandbox));
        if (c.chromiumFlags)
            process.environment.insert(QString::fromLatin1(WebEngineSandbox::FlagsVariable),
                                       QString::fromLatin1(c.chromiumFlags));
        process.arguments = c.arguments;
        EXPECT_EQ(WebEngineSandbox::stopsEngine(process), c.stops) << c.name;
    }
}

} // namespace
