#include <ServiceSites.h>
#include <UrlAuthority.h>

#include <gtest/gtest.h>

namespace {

TEST(UrlAuthority, WritesTheHostAsOnTheWireWithoutHttpsOwnPortAndIPv6InBrackets) {
    const struct {
        const char* url;
        const char* authority;
    } cases[] = {
        {"https://api.example.test/x", "api.example.test"},
        {"https://API.Example.test:8443/x", "api.example.test:8443"},
        {"https://api.example.test:443/x", "api.example.test"},
        {"https://[::1]:8443/x", "[::1]:8443"},
        {"https://[::1]/x", "[::1]"},
        {"https://[2001:DB8::1]:443/", "[2001:db8::1]"},
        {"https://bücher.example/", "xn--bcher-kva.example"},
        {"https://127.0.0.1:8443", "127.0.0.1:8443"},
        {"data:text/html,x", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlAuthority::of(QUrl(QString::fromUtf8(c.url))), QString::fromLatin1(c.authority)) << c.url;
}

TEST(UrlAuthority, AnAuthorityWrittenByHandTakesTheSameForm) {
    const struct {
        const char* text;
        const char* authority;
    } cases[] = {
        {"Signin.Example.test", "signin.example.test"},
        {" signin.example.test:443 ", "signin.example.test"},
        {"localhost:8443", "localhost:8443"},
        {"[::1]:8443", "[::1]:8443"},
        {"bücher.example", "xn--bcher-kva.example"},
        // An IPv6 address without brackets is not an authority: its port cannot be told.
        {"::1:8443", ""},
        {"user@host.example", ""},
        {"host.example/path", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlAuthority::normalized(QString::fromUtf8(c.text)), QString::fromLatin1(c.authority)) << c.text;
}

TEST(UrlAuthority, ABaseAddressGivesAnAuthorityThatMakesItsPagesAgain) {
    const struct {
        const char* base;
        const char* authority;
        const char* page;
    } cases[] = {
        {"https://[::1]:8443", "[::1]:8443", "https://[::1]:8443/applinks/renew"},
        {"https://localhost:443/", "localhost", "https://localhost/applinks/renew"},
        {"https://127.0.0.1:8443", "127.0.0.1:8443", "https://127.0.0.1:8443/applinks/renew"},
    };
    for (const auto& c : cases) {
        const QString authority = ServiceSites::authorityOfBaseUrl(QString::fromLatin1(c.base));
        EXPECT_EQ(authority, QString::fromLatin1(c.authority)) << c.base;
        const QUrl page(QStringLiteral("https://%1/applinks/renew").arg(authority));
        EXPECT_TRUE(page.isValid()) << c.base;
        EXPECT_EQ(page, QUrl(QString::fromLatin1(c.page))) << c.base;
    }
}

} // namespace
