// The web engine module as the program loads it, on a virtual X server and
// with the shared GL context only reserved at start: nothing of QtWebEngine
// is mapped and no GL context created until the first web view is made; the
// view the module makes is the program's WebView (its signals reach the
// program's connections) and loads a page from the test HTTPS server,
// trusting the authority the program handed over; a missing module leaves
// the page empty instead of failing.
#include <GlobalShareContext.h>
#include <TestCertificates.h>
#include <TestServer.h>
#include <WebEngineModule.h>
#include <WebView.h>
#include <WaitUntil.h>

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

bool engineMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6WebEngineCore");
}

TEST(WebEngineModuleJourney, AMissingModuleMakesNoViewAndLoadsNothing) {
    WebEngineModule::install({QStringLiteral("/nonexistent/libhv_webengine.so")}, {});
    EXPECT_EQ(WebViewFactory::make(), nullptr);
    EXPECT_FALSE(WebEngineModule::isLoaded());
    EXPECT_FALSE(engineMapped());
    EXPECT_FALSE(GlobalShareContext::isCreated());
    WebViewFactory::setMaker(nullptr);
}

TEST(WebEngineModuleJourney, TheEngineIsLoadedWithTheFirstViewAndShowsAPage) {
    EXPECT_FALSE(engineMapped());
    WebEngineModule::install({QStringLiteral(HV_WEBENGINE_MODULE)}, {QStringLiteral("hvtest-callback")},
                             TestCertificates::shared().caCertificatePem());
    EXPECT_FALSE(engineMapped());
    EXPECT_FALSE(WebEngineModule::isLoaded());
    EXPECT_FALSE(GlobalShareContext::isCreated());

    TestServer server;
    ScriptedResponse page = ScriptedResponse::withStatus(
        200, QByteArrayLiteral("<!doctype html><title>Module page</title><p>Hello.</p>"));
    page.addHeader("Content-Type", "text/html");
    server.route("GET", "/page", page);

    std::unique_ptr<WebView> view(WebViewFactory::make());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(WebEngineModule::isLoaded());
    EXPECT_TRUE(engineMapped());
    EXPECT_TRUE(GlobalShareContext::isCreated());
    EXPECT_NE(qobject_cast<WebView*>(view.get()), nullptr);

    int finished = 0;
    QList<WebView::LoadError> failures;
    QObject::connect(view.get(), &WebView::loadFinished, view.get(), [&finished] { ++finished; });
    QObject::connect(view.get(), &WebView::loadFailed, view.get(),
                     [&failures](const WebView::LoadError& error) { failures.append(error); });
    view->resize(400, 300);
    view->show();
    view->load(server.url(QStringLiteral("/page")));
    ASSERT_TRUE(waitUntil([&] { return finished > 0 || !failures.isEmpty(); }, 60s));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(failures.isEmpty()) << (failures.isEmpty() ? 0 : failures.front().code);
    EXPECT_EQ(view->title(), QStringLiteral("Module page"));
    view.reset();
    QApplication::processEvents();
    WebViewFactory::setMaker(nullptr);
}

} // namespace
