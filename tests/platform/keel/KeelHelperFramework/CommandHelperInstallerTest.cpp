#include "CommandHelperInstaller.h"

#include "EventLoopWait.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A bound socket file standing for the helper's socket unit being in place.
int bindSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

// The asynchronous installation, run to its end.
struct AsyncOutcome {
    int finishedCalls = 0;
    bool finishedBeforeStartReturned = false;
    bool installed = false;
    QString error;
    QStringList steps;
};

AsyncOutcome runAsync(CommandHelperInstaller& installer) {
    AsyncOutcome outcome;
    bool returned = false;
    installer.start([&](const QString& step) { outcome.steps.append(step); },
                    [&](bool installed, const QString& error) {
                        ++outcome.finishedCalls;
                        outcome.finishedBeforeStartReturned = !returned;
                        outcome.installed = installed;
                        outcome.error = error;
                    });
    returned = true;
    waitForCondition([&] { return outcome.finishedCalls > 0; });
    // Nothing else arrives afterwards; the run is cleaned up.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcome;
}

} // namespace

TEST(CommandHelperInstaller, InPlaceOnlyWhenTheProgramSucceedsAndTheSocketIsThere) {
    hv::helpertest::TempDir dir;
    const QString socketPath = QString::fromStdString(dir.file("helper.sock"));
    const QString plainFile = QString::fromStdString(dir.file("plain"));
    hv::helpertest::writeFile(dir.file("plain"), "not a socket");
    const int socketFd = bindSocket(dir.file("helper.sock"));

    struct Case {
        const char* name;
        QString program;
        QStringList arguments;
        QString socket;
        bool installed;
    };
    const std::vector<Case> cases = {
        {"success", QStringLiteral("/bin/true"), {}, socketPath, true},
        {"arguments reach the program",
         QStringLiteral("/bin/sh"),
         {QStringLiteral("-c"), QStringLiteral("exit $0"), QStringLiteral("0")},
         socketPath,
         true},
        {"the program fails", QStringLiteral("/bin/false"), {}, socketPath, false},
        {"the program is missing", QStringLiteral("/nonexistent/installer"), {}, socketPath, false},
        {"a relative program", QStringLiteral("true"), {}, socketPath, false},
        {"no socket afterwards",
         QStringLiteral("/bin/true"),
         {},
         QString::fromStdString(dir.file("absent.sock")),
         false},
        {"a file where the socket should be", QStringLiteral("/bin/true"), {}, plainFile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandHelperInstaller installer(c.program, c.arguments, c.socket);
        QString error;
        EXPECT_EQ(installer.install(&error), c.installed);
        EXPECT_EQ(error.isEmpty(), c.installed);

        const AsyncOutcome async = runAsync(installer);
        EXPECT_EQ(async.finishedCalls, 1);
        EXPECT_FALSE(async.finishedBeforeStartReturned);
        EXPECT_EQ(async.installed, c.installed);
        EXPECT_EQ(async.error.isEmpty(), c.installed) << async.error.toStdString();
        if (c.installed) {
            EXPECT_EQ(async.steps.size(), 3) << async.steps.join(QStringLiteral(" / ")).toStdString();
        }
    }
    ::close(socketFd);
}

TEST(CommandHelperInstaller, InstallerThatHangsIsStopped) {
    hv::helpertest::TempDir dir;
    CommandHelperInstaller installer(QStringLiteral("/bin/sleep"), {QStringLiteral("30")},
                                     QString::fromStdString(dir.file("helper.sock")), 200ms);
    QString error;
    EXPECT_FALSE(installer.install(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("in time")));
}

TEST(CommandHelperInstaller, AsynchronousInstallationDoesNotBlockAndIsStoppedWhenItHangs) {
    hv::helpertest::TempDir dir;
    CommandHelperInstaller installer(QStringLiteral("/bin/sleep"), {QStringLiteral("30")},
                                     QString::fromStdString(dir.file("helper.sock")), 200ms);
    QElapsedTimer clock;
    clock.start();
    int finished = 0;
    QString error;
    installer.start({}, [&](bool installed, const QString& why) {
        ++finished;
        EXPECT_FALSE(installed);
        error = why;
    });
    EXPECT_LT(clock.elapsed(), 100) << "start() returns at once";
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(waitForCondition([&] { return finished > 0; }, 10s));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(error.contains(QStringLiteral("in time")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
