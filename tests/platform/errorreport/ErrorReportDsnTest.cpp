#include "ErrorReportDsn.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorReportDsn, DerivesTheStoreAddressFromAWellFormedDsn) {
    struct Case {
        const char* dsn;
        const char* store;
        const char* envelope;
        const char* key;
    };
    const Case cases[] = {
        {"https://abc123@reports.example.org/42", "https://reports.example.org/api/42/store/",
         "https://reports.example.org/api/42/envelope/", "abc123"},
        {"https://k@127.0.0.1:8443/7", "https://127.0.0.1:8443/api/7/store/",
         "https://127.0.0.1:8443/api/7/envelope/", "k"},
        {"https://k@host.example/prefix/sub/9/", "https://host.example/prefix/sub/api/9/store/",
         "https://host.example/prefix/sub/api/9/envelope/", "k"},
    };
    for (const Case& c : cases) {
        const auto dsn = ErrorReportDsn::parse(c.dsn);
        ASSERT_TRUE(dsn.has_value()) << c.dsn;
        EXPECT_EQ(dsn->storeUrl().toString(), c.store) << c.dsn;
        EXPECT_EQ(dsn->envelopeUrl().toString(), c.envelope) << c.dsn;
        EXPECT_EQ(dsn->publicKey(), c.key) << c.dsn;
    }
}

TEST(ErrorReportDsn, RefusesAnythingElse) {
    const char* const refused[] = {
        "",
        "qelvorbin",
        "http://k@reports.example.org/42",  // the key would travel in the clear
        "https://reports.example.org/42",   // no key
        "https://k@reports.example.org/",   // no project
        "https://k@/42",
        "https://k@reports.example.org/42?x=1",
        "https://k@reports.example.org/4 2",
    };
    for (const char* dsn : refused) {
        EXPECT_FALSE(ErrorReportDsn::parse(dsn).has_value()) << dsn;
    }
}

TEST(ErrorReportDsn, AuthHeaderCarriesTheKeyAndClient) {
    const auto dsn = ErrorReportDsn::parse("https://pub-key@reports.example.org/42");
    ASSERT_TRUE(dsn.has_value());
    EXPECT_EQ(dsn->authHeader("client/1.0"), "Sentry sentry_version=7, sentry_client=client/1.0, sentry_key=pub-key");
}

}  // namespace
