// The desktop opener with stand-in openers: it hears whether the address
// was opened from the opener's exit, and says so when none can start.
#include <DesktopOpener.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace {

std::optional<bool> openWith(const QString& program, const QUrl& url) {
    std::optional<bool> opened;
    DesktopOpener(program).open(url, [&opened](bool value) {
        EXPECT_FALSE(opened.has_value()) << "heard twice";
        opened = value;
    });
    QElapsedTimer timer;
    timer.start();
    while (!opened && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return opened;
}

TEST(DesktopOpenerTest, ReportsWhetherTheOpenerOpenedTheAddress) {
    const QUrl link(QStringLiteral("https://www.example.test/?token=secret"));
    const struct {
        const char* name;
        QString program;
        QUrl url;
        bool opened;
    } cases[] = {
        {"the opener succeeded", QStandardPaths::findExecutable(QStringLiteral("true")), link, true},
        {"the opener found no browser", QStandardPaths::findExecutable(QStringLiteral("false")), link, false},
        {"no opener installed", QStringLiteral("hv-no-such-opener"), link, false},
        {"an opener that cannot start", QStringLiteral("/nonexistent/xdg-open"), link, false},
        {"no address", QStandardPaths::findExecutable(QStringLiteral("true")), QUrl(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<bool> opened = openWith(c.program, c.url);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, c.opened);
    }
}

} // namespace
