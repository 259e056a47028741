// Where the application's web sites and usage batches go, per build kind.
#include <ServiceSites.h>

#include <gtest/gtest.h>

namespace {

using Site = ServiceSites::Site;

BundleInfo bundle(const char* environment) {
    return BundleInfo(QVariantMap{
        {BundleInfo::BuildEnvironmentKey, QString::fromLatin1(environment)},
        {ServiceSites::ApiHostKey, QStringLiteral("api.example.test")},
        {ServiceSites::WebsiteHostKey, QStringLiteral("www.example.test")},
        {ServiceSites::SupportHostKey, QStringLiteral("support.example.test")},
        {ServiceSites::MembersHostKey, QStringLiteral("members.example.test")},
        {ServiceSites::LiveChatHostKey, QStringLiteral("chat.example.test")},
        {ServiceSites::SignInHostKey, QStringLiteral("auth.example.test")},
        {ServiceSites::AccountSiteHostKey, QStringLiteral("my.example.test")},
        {ServiceSites::AnalyticsUrlKey, QStringLiteral("https://collect.example.test/track")},
    });
}

QProcessEnvironment environment(std::initializer_list<std::pair<const char*, const char*>> values) {
    QProcessEnvironment env;
    for (const auto& [name, value] : values)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return env;
}

const Site allSites[] = {Site::Website, Site::Support, Site::Members, Site::LiveChat, Site::SignIn, Site::AccountSite};

TEST(ServiceSites, ProductionTakesItsOwnSitesAndIgnoresTheEnvironment) {
    const ServiceSites sites = ServiceSites::fromBundle(
        bundle("production"), environment({{"HV_WEB_BASE_URL", "https://127.0.0.1:9000"},
                                           {"HV_ANALYTICS_URL", "https://127.0.0.1:9000/track"}}));
    EXPECT_EQ(sites.origin(Site::Website), "https://www.example.test");
    EXPECT_EQ(sites.authority(Site::SignIn), "auth.example.test");
    EXPECT_EQ(sites.page(Site::Members, "/applinks/renew").toString(), "https://members.example.test/applinks/renew");
    EXPECT_EQ(sites.analyticsUrl().toString(), "https://collect.example.test/track");
}

TEST(ServiceSites, DevelopmentTalksOnlyToTheLocalBackEnd) {
    const struct {
        const char* name;
        QProcessEnvironment env;
        const char* expected; // every site's authority
        const char* analytics;
    } cases[] = {
        {"web base", environment({{"HV_WEB_BASE_URL", "https://127.0.0.1:9000"},
                                  {"HV_API_BASE_URL", "https://127.0.0.1:9001"},
                                  {"HV_ANALYTICS_URL", "https://127.0.0.1:9000/track"}}),
         "127.0.0.1:9000", "https://127.0.0.1:9000/track"},
        {"API base without a web base", environment({{"HV_API_BASE_URL", "https://localhost:9001/"}}),
         "localhost:9001", ""},
        {"not https", environment({{"HV_WEB_BASE_URL", "http://127.0.0.1:9000"},
                                   {"HV_ANALYTICS_URL", "http://127.0.0.1:9000/track"}}),
         "api.example.test", ""},
        {"with a path or a user", environment({{"HV_WEB_BASE_URL", "https://u@127.0.0.1:9000"},
                                               {"HV_API_BASE_URL", "https://127.0.0.1:9001/x"}}),
         "api.example.test", ""},
        {"nothing set", environment({}), "api.example.test", ""},
    };
    for (const auto& c : cases) {
        const ServiceSites sites = ServiceSites::fromBundle(bundle("development"), c.env);
        for (Site site : allSites)
            EXPECT_EQ(sites.authority(site), QString::fromLatin1(c.expected)) << c.name << " site " << int(site);
        EXPECT_EQ(sites.analyticsUrl().toString(), QString::fromLatin1(c.analytics)) << c.name;
    }
}

TEST(ServiceSites, ABuildWithoutASiteHasNoPageThere) {
    const ServiceSites sites = ServiceSites::fromBundle(
        BundleInfo(QVariantMap{{BundleInfo::BuildEnvironmentKey, QStringLiteral("production")}}), {});
    EXPECT_TRUE(sites.origin(Site::Website).isEmpty());
    EXPECT_FALSE(sites.page(Site::Website, "/pricing/").isValid());
    EXPECT_FALSE(sites.analyticsUrl().isValid());
}

TEST(ServiceSites, ThisBuildKindCompilesInNoSiteOfTheService) {
    // A development build reads its sites from the environment; a production
    // build names every one of them.
    const BundleInfo& main = BundleInfo::main();
    for (const char* key : {ServiceSites::WebsiteHostKey, ServiceSites::SupportHostKey, ServiceSites::MembersHostKey,
                            ServiceSites::LiveChatHostKey, ServiceSites::SignInHostKey, ServiceSites::AccountSiteHostKey,
                            ServiceSites::AnalyticsUrlKey}) {
        if (QStringLiteral(HV_EXPECTED_BUILD_ENVIRONMENT) == QLatin1String("development"))
            EXPECT_TRUE(main.value(QString::fromLatin1(key)).isEmpty()) << key;
        else
            EXPECT_FALSE(main.value(QString::fromLatin1(key)).isEmpty()) << key;
    }
}

} // namespace
