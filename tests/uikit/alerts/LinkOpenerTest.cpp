// The link opener and its alert: what the user reads and what Copy Link
// copies, for plain and signed links.
#include "EnglishText.h"

#include <GenericAlerts.h>
#include <LinkOpener.h>

#include <gtest/gtest.h>

namespace {

class KeptAlerts : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}
    std::vector<AlertDescription> shown;
};

TEST(LinkNotOpenedAlert, ShowsTheAddressWithoutItsQueryAndCopiesTheFullLink) {
    const struct {
        const char* link;
        const char* shown;
        const char* hidden;
    } cases[] = {
        {"https://account.example.test/members/login?token=s3cr3t&next=billing#top",
         "https://account.example.test/members/login", "s3cr3t"},
        {"https://user:pa55@www.example.test/help", "https://www.example.test/help", "pa55"},
        {"mailto:support@example.test?subject=hello", "e-mail program", "hello"},
        {"mailto:?subject=Try%20HarborlineVPN&body=https://www.example.test/invite", "e-mail program", "mailto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const QUrl url(QString::fromLatin1(c.link));
        QStringList copied;
        AlertDescription alert = GenericAlerts::linkNotOpened(url, [&copied](const QString& text) { copied.append(text); });
        EXPECT_EQ(alert.title, K("link.not.opened.title"));
        ASSERT_TRUE(alert.message.has_value());
        EXPECT_TRUE(alert.message->contains(QString::fromLatin1(c.shown))) << alert.message->toStdString();
        EXPECT_FALSE(alert.message->contains(QString::fromLatin1(c.hidden))) << alert.message->toStdString();
        EXPECT_EQ(alert.shownButtons(), (QStringList{K("link.not.opened.copy"), K("ok")}));
        alert.respond(AlertDescription::SecondButton);
        EXPECT_TRUE(copied.isEmpty());
        alert.respond(AlertDescription::FirstButton);
        EXPECT_EQ(copied, QStringList{url.toString(QUrl::FullyEncoded)});
    }
}

TEST(LinkOpenerTest, TellsTheUserOnlyWhenTheLinkCouldNotBeOpened) {
    const struct {
        const char* name;
        bool opens;
        std::size_t alerts;
    } cases[] = {
        {"a browser opened it", true, 0},
        {"no browser, no handler", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto alerts = std::make_shared<KeptAlerts>();
        QList<QUrl> handed;
        LinkOpener opener(alerts, [&](const QUrl& url, std::function<void(bool)> done) {
            handed.append(url);
            done(c.opens);
        });
        const QUrl url(QStringLiteral("https://www.example.test/chat?campaign=app"));
        opener.open(url);
        EXPECT_EQ(handed, QList<QUrl>{url});
        ASSERT_EQ(alerts->shown.size(), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(alerts->shown.front().title, K("link.not.opened.title"));
        }
    }
}

} // namespace
