#include <WebHostPolicy.h>

#include <gtest/gtest.h>

namespace {

struct PolicyCase {
    const char* url;
    WebView::NavigationType type;
    WebView::Policy expected;
    bool openedInBrowser;
};

TEST(WebHostPolicy, ServiceHostsShowOthersGoToTheBrowserOrNowhere) {
    const PolicyCase cases[] = {
        {"https://signin.example.test/oauth2/authorize", WebView::NavigationType::Typed, WebView::Policy::Allow, false},
        {"https://SIGNIN.example.test/x", WebView::NavigationType::Redirect, WebView::Policy::Allow, false},
        {"https://127.0.0.1:8443/realms/x", WebView::NavigationType::FormSubmitted, WebView::Policy::Allow, false},
        {"https://127.0.0.1:9999/realms/x", WebView::NavigationType::Redirect, WebView::Policy::Cancel, false},
        {"https://signin.example.test:443/ok", WebView::NavigationType::Typed, WebView::Policy::Allow, false},
        {"http://signin.example.test/plain", WebView::NavigationType::Typed, WebView::Policy::Cancel, false},
        {"https://elsewhere.example.org/", WebView::NavigationType::LinkClicked, WebView::Policy::Cancel, true},
        {"http://elsewhere.example.org/", WebView::NavigationType::LinkClicked, WebView::Policy::Cancel, true},
        {"https://elsewhere.example.org/", WebView::NavigationType::Redirect, WebView::Policy::Cancel, false},
        {"file:///etc/passwd", WebView::NavigationType::LinkClicked, WebView::Policy::Cancel, false},
        {"data:text/html,<p>x</p>", WebView::NavigationType::Typed, WebView::Policy::Cancel, false},
        {"https://signin.example.test.evil.org/", WebView::NavigationType::Typed, WebView::Policy::Cancel, false},
    };
    for (const auto& c : cases) {
        QList<QUrl> opened;
        const WebHostPolicy policy({QStringLiteral("signin.example.test"), QStringLiteral("127.0.0.1:8443")},
                                   [&opened](const QUrl& url) { opened.append(url); });
        EXPECT_EQ(policy.decide({QUrl(QString::fromLatin1(c.url)), c.type, true}), c.expected) << c.url;
        EXPECT_EQ(!opened.isEmpty(), c.openedInBrowser) << c.url;
    }
}

// However a host was written in the list, the pages the engine reports of
// it are shown: a default https port, letter case, an IPv6 address, an
// international name.
TEST(WebHostPolicy, AListedHostMatchesItsPagesAsTheEngineWritesThem) {
    const struct {
        const char* listed;
        const char* page;
        bool allowed;
    } cases[] = {
        {"signin.example.test:443", "https://signin.example.test/realms/x", true},
        {"signin.example.test:443", "https://signin.example.test:443/realms/x", true},
        {"signin.example.test", "https://signin.example.test:443/realms/x", true},
        {"Signin.Example.TEST", "https://signin.example.test/", true},
        {"[::1]:8443", "https://[::1]:8443/mac-faq", true},
        {"[::1]:8443", "https://[::1]/mac-faq", false},
        {"[::1]", "https://[::1]:443/mac-faq", true},
        {"bücher.example", "https://xn--bcher-kva.example/", true},
        {"xn--bcher-kva.example", "https://bücher.example/", true},
        // Two names that differ on the wire are two hosts.
        {"xn--idp-szc.com", "https://xn--idp-ozc.com/", false},
        {"signin.example.test:8443", "https://signin.example.test/", false},
    };
    for (const auto& c : cases) {
        const WebHostPolicy policy({QString::fromUtf8(c.listed)});
        EXPECT_EQ(policy.allows(QUrl(QString::fromUtf8(c.page))), c.allowed) << c.listed << " " << c.page;
    }
}

TEST(WebHostPolicy, WithoutHostsNothingIsShown) {
    EXPECT_FALSE(WebHostPolicy().allows(QUrl(QStringLiteral("https://www.example.test/"))));
}

} // namespace
