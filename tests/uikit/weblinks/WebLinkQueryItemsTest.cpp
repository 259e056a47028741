#include "WebLinkQueryItems.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

WebLinkQueryItems items(bool dark = false, QString language = QStringLiteral("en")) {
    return WebLinkQueryItems(
        QStringLiteral("3.4.0 (17)"), [dark] { return dark; }, [language] { return language; });
}

QList<QPair<QString, QString>> queryOf(const QUrl& url) {
    return QUrlQuery(url).queryItems(QUrl::FullyDecoded);
}

const QString version = QStringLiteral("3.4.0 (17)");

} // namespace

TEST(WebLinkQueryItemsTest, ALinkWithoutAQueryGainsTheSevenItemsInOrder) {
    const QUrl url =
        items().appendingAppQueryItems(QUrl(QStringLiteral("https://www.harborlinevpn.com/faq/")));
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("version"), version},
        {QStringLiteral("platform"), QStringLiteral("mac")},
        {QStringLiteral("utm_medium"), QStringLiteral("apps")},
        {QStringLiteral("utm_source"), QStringLiteral("mac")},
        {QStringLiteral("utm_campaign"), version},
        {QStringLiteral("theme"), QStringLiteral("light")},
        {QStringLiteral("locale"), QStringLiteral("en")},
    };
    EXPECT_EQ(queryOf(url), expected);
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              QStringLiteral(
                  "https://www.harborlinevpn.com/faq/?version=3.4.0%20%2817%29&platform=mac&utm_medium=apps"
                  "&utm_source=mac&utm_campaign=3.4.0%20%2817%29&theme=light&locale=en"));
}

TEST(WebLinkQueryItemsTest, ExistingItemsStayFirstAsTheyAreDuplicatesIncluded) {
    struct Case {
        const char* link;
        QStringList firstNames;
    };
    const Case cases[] = {
        {"https://members.example.com/applinks/update-payment-info?mode=dark&x=1", {"mode", "x"}},
        {"https://example.com/p?version=2.0&theme=light", {"version", "theme"}},
        {"https://example.com/p?", {}},
        {"https://example.com/p?a=%26b#section", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const QUrl original(QString::fromLatin1(c.link));
        const QUrl url = items().appendingAppQueryItems(original);
        const auto query = queryOf(url);
        ASSERT_EQ(query.size(), c.firstNames.size() + 7);
        for (int i = 0; i < c.firstNames.size(); ++i) {
            EXPECT_EQ(query[i].first, c.firstNames[i]);
            EXPECT_EQ(query[i], queryOf(original)[i]);
        }
        EXPECT_EQ(query[c.firstNames.size()].first, QStringLiteral("version"));
        EXPECT_EQ(url.fragment(), original.fragment());
        EXPECT_EQ(url.path(), original.path());
        EXPECT_EQ(url.host(), original.host());
    }
    const QUrl encoded = items().appendingAppQueryItems(QUrl(QStringLiteral("https://example.com/p?a=%26b")));
    EXPECT_TRUE(
        encoded.toString(QUrl::FullyEncoded).startsWith(QStringLiteral("https://example.com/p?a=%26b&")));
}

TEST(WebLinkQueryItemsTest, ThemeFollowsTheAppearanceAndVersionMatchesTheCampaign) {
    for (bool dark : {false, true}) {
        const auto query =
            queryOf(items(dark).appendingAppQueryItems(QUrl(QStringLiteral("https://example.com"))));
        EXPECT_EQ(query[5], qMakePair(QStringLiteral("theme"),
                                      dark ? QStringLiteral("dark") : QStringLiteral("light")));
        EXPECT_EQ(query[0].second, query[4].second);
    }
    const WebLinkQueryItems noAppearance(version, {}, {});
    EXPECT_EQ(noAppearance.currentThemeQueryValue(), QStringLiteral("light"));
}

// Values are encoded whole: a strange language code cannot add or end a pair.
TEST(WebLinkQueryItemsTest, ValuesCannotAddItemsOfTheirOwn) {
    const QUrl url = items(false, QStringLiteral("en&admin=1#x"))
                         .appendingAppQueryItems(QUrl(QStringLiteral("https://example.com/")));
    const auto query = queryOf(url);
    ASSERT_EQ(query.size(), 7);
    EXPECT_EQ(query[6], qMakePair(QStringLiteral("locale"), QStringLiteral("en&admin=1#x")));
    EXPECT_TRUE(url.fragment().isEmpty());
}

TEST(WebLinkQueryItemsTest, AnInvalidLinkComesBackUnchanged) {
    const QUrl invalid(QStringLiteral("http://[::1"));
    ASSERT_FALSE(invalid.isValid());
    EXPECT_EQ(items().appendingAppQueryItems(invalid), invalid);
}

TEST(WebLinkQueryItemsTest, AppVersionIsShortVersionAndBuildInParentheses) {
    const BundleInfo bundle(QVariantMap{{QLatin1String(BundleInfo::ShortVersionKey), QStringLiteral("3.4.0")},
                                        {QLatin1String(BundleInfo::BuildNumberKey), QStringLiteral("17")}});
    EXPECT_EQ(WebLinkQueryItems::appVersion(bundle), version);
}
