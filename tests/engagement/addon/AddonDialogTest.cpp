#include <AddonDialog.h>
#include <FakeWebView.h>
#include <L10n.h>
#include <NoViewCase.h>
#include <WebPageErrorView.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class AddonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeWebView::install();
        window.resize(400, 600);
        window.show();
    }
    void TearDown() override { WebViewFactory::setMaker(nullptr); }

    // A probe that answers when the test says so.
    AddonDialog::Probe heldProbe() {
        return [this](const QUrl& url, std::function<void()> done) {
            probed.append(url);
            answerProbe = std::move(done);
        };
    }

    AddonDialog* begin(const char* url) {
        return AddonDialog::beginSheet(QUrl(QString::fromLatin1(url)), &window,
                                       WebHostPolicy({QStringLiteral("account.example.test")}),
                                       [this](int code) { codes.push_back(code); }, heldProbe());
    }

    QWidget window;
    QList<QUrl> probed;
    std::function<void()> answerProbe;
    std::vector<int> codes;
};

TEST_F(AddonDialogTest, ThePageLoadsOnlyAfterTheProbeWhateverItsOutcome) {
    AddonDialog* dialog = begin("https://account.example.test/applinks/addon-details?addon=port-forwarding");
    ASSERT_NE(dialog, nullptr);
    auto* web = static_cast<FakeWebView*>(dialog->webview());
    EXPECT_TRUE(dialog->loading());
    ASSERT_EQ(probed.size(), 1);
    EXPECT_TRUE(web->loads().isEmpty());
    answerProbe();
    ASSERT_EQ(web->loads().size(), 1);
    EXPECT_EQ(web->timeouts().front(), std::chrono::milliseconds(60000));
    EXPECT_TRUE(dialog->loading());
    web->finish();
    EXPECT_FALSE(dialog->loading());
}

TEST_F(AddonDialogTest, ReturnCodes) {
    struct Case {
        const char* url;
        const char* button;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"https://account.example.test/a", "get", {AddonDialog::GetCode}},
        {"https://account.example.test/a", "cancel", {AddonDialog::CancelCode}},
        {"https://account.example.test/a", "close", {AddonDialog::CancelCode}},
        // A page elsewhere is never offered for buying: Get does nothing.
        {"https://evil.example.org/a", "get", {}},
    };
    for (const auto& c : cases) {
        codes.clear();
        AddonDialog* dialog = begin(c.url);
        ASSERT_NE(dialog, nullptr);
        auto* sheet = qobject_cast<QDialog*>(dialog->window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        const QString button = QString::fromLatin1(c.button);
        if (button == QLatin1String("get"))
            dialog->getButton()->click(); // before the page has loaded: at once
        else if (button == QLatin1String("cancel"))
            dialog->cancelButton()->click();
        else
            sheet->reject();
        EXPECT_EQ(codes, c.codes) << c.url << " " << c.button;
        EXPECT_EQ(sheet->isVisible(), c.codes.empty()) << c.url << " " << c.button;
        if (sheet->isVisible())
            sheet->reject();
    }
}

// A page that cannot be loaded shows the web windows' error view, never the
// engine's own error page; Retry loads it again. A load the policy refused
// leaves the page as it was.
TEST_F(AddonDialogTest, APageThatCouldNotLoadShowsTheErrorViewUntilRetryLoadsIt) {
    AddonDialog* dialog = begin("https://account.example.test/applinks/addon-details?addon=port-forwarding");
    ASSERT_NE(dialog, nullptr);
    auto* web = static_cast<FakeWebView*>(dialog->webview());
    answerProbe();
    ASSERT_EQ(web->loads().size(), 1);
    EXPECT_FALSE(dialog->isShowingError());

    WebView::LoadError refused;
    refused.code = -3;
    refused.cancelled = true;
    emit web->loadFailed(refused);
    EXPECT_FALSE(dialog->isShowingError());

    web->fail(QStringLiteral("no route"), true);
    EXPECT_TRUE(dialog->isShowingError());
    EXPECT_TRUE(dialog->errorView()->isVisible());
    EXPECT_FALSE(dialog->webview()->isVisible());
    EXPECT_FALSE(dialog->loading());
    // Cancel stays at hand.
    EXPECT_TRUE(dialog->cancelButton()->isVisible());

    dialog->errorView()->retryButton()->click();
    ASSERT_EQ(web->loads().size(), 2);
    EXPECT_EQ(web->loads().back(), dialog->addonURL);
    EXPECT_EQ(web->timeouts().back(), AddonDialog::Timeout);
    EXPECT_FALSE(dialog->isShowingError());
    EXPECT_TRUE(dialog->loading());
    web->finish();
    EXPECT_FALSE(dialog->loading());
    EXPECT_TRUE(dialog->webview()->isVisible());
    dialog->cancelButton()->click();
}

// Without a web view the sheet says why in the page's place, probes
// nothing and shows no progress for a page that cannot come; Cancel ends it.
TEST_F(AddonDialogTest, WithoutAWebViewTheSheetSaysWhyAndWaitsForNothing) {
    for (const NoViewCase& c : NoViewCase::all()) {
        SCOPED_TRACE(c.name);
        c.install();
        codes.clear();
        probed.clear();
        AddonDialog* dialog = begin("https://account.example.test/applinks/addon-details?addon=port-forwarding");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->webview(), nullptr);
        EXPECT_EQ(FakeWebView::made(), 0);
        EXPECT_TRUE(probed.isEmpty());
        EXPECT_FALSE(dialog->loading());
        EXPECT_TRUE(dialog->isShowingError());
        ASSERT_NE(dialog->errorView(), nullptr);
        EXPECT_TRUE(dialog->errorView()->isVisible());
        EXPECT_EQ(dialog->errorView()->messageLabel()->text(), L10n::text(c.message));
        EXPECT_TRUE(dialog->errorView()->retryButton()->isHidden());
        dialog->cancelButton()->click();
        EXPECT_EQ(codes, std::vector<int>{AddonDialog::CancelCode});
    }
}

TEST_F(AddonDialogTest, WithoutAWindowNothingShows) {
    EXPECT_EQ(AddonDialog::beginSheet(QUrl(QStringLiteral("https://account.example.test/a")), nullptr, WebHostPolicy(),
                                      nullptr, heldProbe()),
              nullptr);
}

} // namespace
