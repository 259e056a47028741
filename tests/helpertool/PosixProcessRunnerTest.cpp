// The runner is tested with ordinary system programs as children.
#include "PosixProcessRunner.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace hv::helper;
using namespace std::chrono_literals;

TEST(PosixProcessRunner, ChildGetsAClearedEnvironmentAndNoInput) {
    PosixProcessRunner runner(10s);
    const ProcessResult env = runner.run({"/usr/bin/env", {}, std::nullopt});
    ASSERT_TRUE(env.exited());
    EXPECT_EQ(env.exitStatus, 0);
    EXPECT_EQ(env.output, "LC_ALL=C\n");

    const ProcessResult cat = runner.run({"/bin/cat", {}, std::nullopt});
    ASSERT_TRUE(cat.exited());
    EXPECT_EQ(cat.exitStatus, 0);
    EXPECT_EQ(cat.output, "") << "standard input is /dev/null";
}

TEST(PosixProcessRunner, ArgumentsReachTheProgramUninterpreted) {
    PosixProcessRunner runner(10s);
    const ProcessResult result = runner.run({"/bin/echo", {"$(id)", "a b", "*", ";", "--"}, std::nullopt});
    ASSERT_TRUE(result.exited());
    EXPECT_EQ(result.output, "$(id) a b * ; --\n");
}

TEST(PosixProcessRunner, ExitStatusesAndFailuresToStart) {
    PosixProcessRunner runner(10s);
    struct Case {
        const char* name;
        ProcessRequest request;
        ProcessResult::Outcome outcome;
        int status;
    };
    const std::vector<Case> cases = {
        {"success", {"/bin/true", {}, std::nullopt}, ProcessResult::Outcome::Exited, 0},
        {"failure", {"/bin/false", {}, std::nullopt}, ProcessResult::Outcome::Exited, 1},
        {"status 2", {"/bin/sh", {"-c", "exit 2"}, std::nullopt}, ProcessResult::Outcome::Exited, 2},
        {"killed by a signal",
         {"/bin/sh", {"-c", "kill -KILL $$"}, std::nullopt},
         ProcessResult::Outcome::Signaled,
         -1},
        {"relative path", {"true", {}, std::nullopt}, ProcessResult::Outcome::FailedToStart, -1},
        {"missing program",
         {"/nonexistent/pfctl", {}, std::nullopt},
         ProcessResult::Outcome::FailedToStart,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = runner.run(c.request);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == ProcessResult::Outcome::Exited) {
            EXPECT_EQ(result.exitStatus, c.status);
        }
    }
}

TEST(PosixProcessRunner, LargeInputAndOutputNeitherTruncateNorDeadlock) {
    // Far more than a pipe holds in both directions at once.
    std::string input;
    for (int i = 0; input.size() < 3 * 1024 * 1024; ++i) {
        input += "pass out quick inet proto udp from any to 10.0." + std::to_string(i % 250) + ".1\n";
    }
    PosixProcessRunner runner(30s);
    const ProcessResult result = runner.run({"/bin/cat", {}, input});
    ASSERT_TRUE(result.exited());
    EXPECT_EQ(result.output.size(), input.size());
    EXPECT_TRUE(result.output == input);
}

TEST(PosixProcessRunner, ReaderThatStopsEarlyDoesNotHurtTheCaller) {
    PosixProcessRunner runner(10s);
    const ProcessResult result =
        runner.run({"/usr/bin/head", {"-c", "1"}, std::string(4 * 1024 * 1024, 'x')});
    ASSERT_TRUE(result.exited());
    EXPECT_EQ(result.output, "x");
}

TEST(PosixProcessRunner, SlowChildIsKilledAtTheTimeOut) {
    PosixProcessRunner runner(200ms);
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = runner.run({"/bin/sleep", {"30"}, std::nullopt});
    EXPECT_EQ(result.outcome, ProcessResult::Outcome::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(PosixProcessRunner, RunawayOutputIsCut) {
    PosixProcessRunner runner(10s, 1024 * 1024);
    const ProcessResult result = runner.run({"/usr/bin/yes", {}, std::nullopt});
    EXPECT_EQ(result.outcome, ProcessResult::Outcome::OutputTooLarge);
}
