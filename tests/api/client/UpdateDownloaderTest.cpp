#include "UpdateDownloader.h"
#include "ApiFixture.h"
#include "WaitUntil.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

class UpdateDownloaderTest : public ApiFixture {
protected:
    struct Download {
        QString id;
        int completions = 0;
        std::optional<ApiResult<QString>> result;
        QList<DownloadProgress> progress;
        QList<double> remaining;
    };

    void start(Download& download, Endpoint endpoint = Endpoint::DownloadUpdate) {
        download.id = networking->downloadUpdate(
            endpoint,
            [&download](const DownloadProgress& progress, double remaining) {
                download.progress.append(progress);
                download.remaining.append(remaining);
            },
            [&download](const ApiResult<QString>& result) {
                download.result = result;
                ++download.completions;
            });
    }

    QString folder() const { return home->filePath(QStringLiteral("Downloads")); }
    QString destination() const { return QDir(folder()).filePath(QStringLiteral("harborlinevpn.deb")); }

    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(UpdateDownloaderTest, ThePackageLandsUnderItsFixedNameInTheDownloadsFolder) {
    const QByteArray package(256 * 1024, 'p');
    ScriptedResponse response = ScriptedResponse::withStatus(200, package);
    response.addHeader("Content-Disposition", "attachment; filename=\"../../evil.sh\"");
    server->route("GET", "/linux/harborlinevpn.deb", response);
    signIn(QStringLiteral("at"), QStringLiteral("rt"));
    client();

    Download download;
    start(download);
    EXPECT_EQ(networking->updateDownloader().downloadRequests(), QStringList{download.id});
    ASSERT_TRUE(waitForCompletions(download.completions, 1));

    ASSERT_TRUE(download.result->isSuccess());
    EXPECT_EQ(download.result->value(), destination());
    EXPECT_EQ(readAll(destination()), package);
    EXPECT_TRUE(networking->updateDownloader().downloadRequests().isEmpty());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"harborlinevpn.deb"});
    ASSERT_FALSE(download.progress.isEmpty());
    EXPECT_EQ(download.progress.last().completedUnitCount, package.size());
    EXPECT_EQ(download.remaining.last(), 0.0);

    // From the package host, with the bare path and nothing else.
    const RecordedRequest request = server->requests().first();
    EXPECT_EQ(request.header("Host"), QStringLiteral("localhost:%1").arg(server->port()).toUtf8());
    EXPECT_TRUE(request.query.isEmpty());
    EXPECT_FALSE(request.hasHeader("Authorization"));
    EXPECT_FALSE(request.hasHeader("Token"));
}

TEST_F(UpdateDownloaderTest, AFailedDownloadKeepsTheEarlierPackage) {
    QDir().mkpath(folder());
    QFile earlier(destination());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier package");
    earlier.close();

    const struct {
        const char* name;
        ScriptedResponse response;
        qint64 code;
    } cases[] = {
        {"not found", ScriptedResponse::withStatus(404, "<html>missing</html>"), 404},
        {"server error", ScriptedResponse::withStatus(500, "oops"), 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->route("GET", "/linux/harborlinevpn.deb", c.response);
        client();
        Download download;
        start(download);
        ASSERT_TRUE(waitForCompletions(download.completions, 1));
        ASSERT_FALSE(download.result->isSuccess());
        EXPECT_EQ(download.result->error().code, c.code);
        EXPECT_EQ(readAll(destination()), "earlier package");
        EXPECT_TRUE(networking->updateDownloader().downloadRequests().isEmpty());
    }
}

TEST_F(UpdateDownloaderTest, ADirectoryInTheWayIsNeitherRemovedNorReplaced) {
    ASSERT_TRUE(QDir().mkpath(QDir(destination()).filePath("inside")));
    server->route("GET", "/linux/harborlinevpn.deb", ScriptedResponse::withStatus(200, "package"));
    client();
    Download download;
    start(download);
    ASSERT_TRUE(waitForCompletions(download.completions, 1));
    ASSERT_FALSE(download.result->isSuccess());
    EXPECT_EQ(download.result->error().code, -1001);
    EXPECT_EQ(download.result->error().localizedDescription, "Unknown Error");
    EXPECT_TRUE(QDir(QDir(destination()).filePath("inside")).exists());
}

TEST_F(UpdateDownloaderTest, ACancelledDownloadCompletesOnce) {
    ScriptedResponse slow = ScriptedResponse::withStatus(200, "package");
    slow.delay = std::chrono::seconds(30);
    server->route("GET", "/linux/harborlinevpn.deb", slow);
    client();
    Download download;
    start(download);
    ASSERT_TRUE(server->waitForRequests(1));
    EXPECT_TRUE(networking->updateDownloader().cancel(download.id));
    ASSERT_TRUE(waitForCompletions(download.completions, 1));
    EXPECT_EQ(download.result->error().code, -999);
    EXPECT_FALSE(networking->updateDownloader().cancel(download.id));
    EXPECT_FALSE(QFile::exists(destination()));
}

TEST(UpdateDownloaderEstimateTest, RemainingTimeFollowsTheFractionDone) {
    const struct {
        double elapsed;
        double fraction;
        double remaining;
    } cases[] = {{10, 0.5, 10}, {10, 0.25, 30}, {3, 0.7, 2}, {5, 1.0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateDownloader::remainingSeconds(c.elapsed, c.fraction), c.remaining);
    }
    EXPECT_TRUE(std::isinf(UpdateDownloader::remainingSeconds(4, 0.0)));
    EXPECT_EQ((DownloadProgress{5, -1}.fractionCompleted()), 0.0);
    EXPECT_EQ((DownloadProgress{5, 20}.fractionCompleted()), 0.25);
}

} // namespace
