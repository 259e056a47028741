#include <SignInSheetPolicy.h>

#include <gtest/gtest.h>

namespace {

using Type = WebView::NavigationType;
using Verdict = SignInSheetPolicy::Verdict;

constexpr const char* Service = "https://signin.example.test/realms/x";
constexpr const char* Provider = "https://idp.example.org/authorize";

struct Case {
    const char* name;
    Type type;
    const char* url;
    const char* shown; // the page the sheet shows; empty: none yet
    Verdict expected;
    bool mainFrame = true;
};

TEST(SignInSheetPolicy, EachNavigationIsAllowedSentToTheBrowserOrRefused) {
    const Case cases[] = {
        // The service's own hosts, whatever the way.
        {"the start page", Type::Typed, Service, "", Verdict::Allow},
        {"a service link", Type::LinkClicked, "https://signin.example.test/help", Service, Verdict::Allow},
        {"a service form", Type::FormSubmitted, "https://signin.example.test/login", Service, Verdict::Allow},
        {"a service frame", Type::Other, "https://signin.example.test/frame", Service, Verdict::Allow, false},
        {"a service host in capitals", Type::Redirect, "https://SIGNIN.example.test/x", "", Verdict::Allow},
        // Another host: by a redirect (also the sign-in page's own, before
        // anything showed) or by a form the shown page sends.
        {"a redirect to a provider", Type::Redirect, Provider, Service, Verdict::Allow},
        {"the sign-in page's redirect to a provider", Type::Redirect, Provider, "", Verdict::Allow},
        {"a form posted to another host", Type::FormSubmitted, "https://idp.example.org/post", Service,
         Verdict::Allow},
        {"a form with no page shown", Type::FormSubmitted, "https://idp.example.org/post", "", Verdict::Refuse},
        {"a redirect inside a frame", Type::Redirect, Provider, Service, Verdict::Refuse, false},
        {"a frame of another host", Type::Other, Provider, Service, Verdict::Refuse, false},
        {"another host asked for by the application", Type::Typed, Provider, "", Verdict::Refuse},
        // A script's navigation arrives as a redirect or, when it did not
        // follow the user's press, as Other (the view hands no unclicked
        // link to the policy as one): a redirect is followed, the other refused.
        {"a script's navigation to another host as a redirect", Type::Redirect, Provider, Service, Verdict::Allow},
        {"a script's navigation to another host without a click", Type::Other, Provider, Service, Verdict::Refuse},
        {"back to another host", Type::BackForward, Provider, Service, Verdict::Refuse},
        // The provider's page, once shown, goes on on its own host.
        {"the provider's own link", Type::LinkClicked, "https://idp.example.org/forgot", Provider, Verdict::Allow},
        {"the provider's own form", Type::FormSubmitted, "https://idp.example.org:443/next", Provider,
         Verdict::Allow},
        {"the provider's own frame", Type::Other, "https://idp.example.org/frame", Provider, Verdict::Allow, false},
        {"the provider's page reloaded", Type::Reload, Provider, Provider, Verdict::Allow},
        {"the provider's host on another port", Type::Other, "https://idp.example.org:8443/x", Provider,
         Verdict::Refuse},
        // Two hosts that differ on the wire (sigma and final sigma) are two sites.
        {"a look-alike of the provider's host", Type::Other, "https://xn--idp-ozc.com/frame", "https://xn--idp-szc.com/",
         Verdict::Refuse, false},
        {"the provider's own host written alike", Type::Other, "https://xn--idp-szc.com/frame",
         "https://xn--idp-szc.com/", Verdict::Allow, false},
        {"a look-alike's link goes to the browser", Type::LinkClicked, "https://xn--idp-ozc.com/",
         "https://xn--idp-szc.com/", Verdict::OpenInBrowser},
        {"the provider's host with its default port", Type::FormSubmitted, "https://idp.example.org:443/next",
         "https://idp.example.org/", Verdict::Allow},
        {"a form from the provider back to the service", Type::FormSubmitted,
         "https://signin.example.test/broker/endpoint", Provider, Verdict::Allow},
        // Links the user clicks to any other site go to the browser.
        {"a link to another site", Type::LinkClicked, "https://www.elsewhere.test/privacy", Service,
         Verdict::OpenInBrowser},
        {"a link from the provider to a third site", Type::LinkClicked, "https://www.elsewhere.test/", Provider,
         Verdict::OpenInBrowser},
        {"a plain http link", Type::LinkClicked, "http://www.elsewhere.test/", Service, Verdict::OpenInBrowser},
        {"a link to a provider before any page showed", Type::LinkClicked, Provider, "", Verdict::OpenInBrowser},
        // Plain http and other schemes never load.
        {"http on the service's host", Type::Typed, "http://signin.example.test/realms/x", "", Verdict::Refuse},
        {"a redirect to http", Type::Redirect, "http://idp.example.org/authorize", Service, Verdict::Refuse},
        {"a form posted over http", Type::FormSubmitted, "http://idp.example.org/post", Service, Verdict::Refuse},
        {"http on the shown provider's host", Type::Other, "http://idp.example.org/x", Provider, Verdict::Refuse},
        {"a file link", Type::LinkClicked, "file:///etc/passwd", Service, Verdict::Refuse},
        {"a data page", Type::Redirect, "data:text/html,<p>x</p>", Service, Verdict::Refuse},
        {"a script address", Type::LinkClicked, "javascript:alert(1)", Service, Verdict::Refuse},
        {"a look-alike of the service's host", Type::Typed, "https://signin.example.test.evil.org/", "",
         Verdict::Refuse},
        {"a shown page of its own (no host)", Type::Other, Provider, "data:text/html,x", Verdict::Refuse},
    };
    const SignInSheetPolicy policy(WebHostPolicy({QStringLiteral("signin.example.test")}));
    for (const Case& c : cases) {
        const WebView::Navigation navigation{QUrl(QString::fromLatin1(c.url)), c.type, c.mainFrame};
        EXPECT_EQ(policy.verdict(navigation, QUrl(QString::fromLatin1(c.shown))), c.expected) << c.name;
    }
}

TEST(SignInSheetPolicy, OnlyALinkForTheBrowserReachesIt) {
    QList<QUrl> opened;
    const SignInSheetPolicy policy(
        WebHostPolicy({QStringLiteral("signin.example.test")}, [&opened](const QUrl& url) { opened.append(url); }));
    const QUrl service(QString::fromLatin1(Service));
    const QUrl elsewhere(QStringLiteral("https://www.elsewhere.test/privacy"));
    EXPECT_EQ(policy.decide({elsewhere, Type::LinkClicked, true}, service), WebView::Policy::Cancel);
    EXPECT_EQ(policy.decide({QUrl(QString::fromLatin1(Provider)), Type::Redirect, true}, service),
              WebView::Policy::Allow);
    EXPECT_EQ(policy.decide({QUrl(QStringLiteral("http://idp.example.org/")), Type::Redirect, true}, service),
              WebView::Policy::Cancel);
    EXPECT_EQ(opened, QList<QUrl>{elsewhere});
}

TEST(SignInSheetPolicy, TheHostLineNamesTheHostAsItGoesOnTheWire) {
    const struct {
        const char* page;
        const char* line;
    } cases[] = {
        {"https://signin.example.test/realms/x?state=s", "signin.example.test"},
        {"https://localhost:8443/authorize", "localhost:8443"},
        {"https://IDP.Example.org/", "idp.example.org"},
        {"https://bücher.example/", "xn--bcher-kva.example"},
        {"https://[::1]:8443/authorize", "[::1]:8443"},
        {"https://[::1]/authorize", "[::1]"},
        {"https://signin.example.test:443/x", "signin.example.test"},
        {"data:text/html,<p>x</p>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignInSheetPolicy::hostLine(QUrl(QString::fromUtf8(c.page))), QString::fromLatin1(c.line)) << c.page;
}

} // namespace
