// Links the application opens, through the opener the composition installs:
// one no browser could open is told to the user, without its query.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"

#include <AlertEnvironment.h>
#include <L10n.h>

namespace {

class LinkJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
    }
};

TEST_F(LinkJourneyTest, ALinkNoBrowserCouldOpenIsToldWithoutItsQueryAndCanBeCopied) {
    ASSERT_TRUE(start());
    const QUrl signedLink(QStringLiteral("https://account.example.test/members/login?token=s3cr3t-t0ken&next=billing"));

    AlertEnvironment::shared().open(signedLink);
    EXPECT_EQ(openedLinks, QList<QUrl>{signedLink});
    EXPECT_TRUE(alerts->shown.empty()) << alerts->titles().join(QStringLiteral(", ")).toStdString();

    browserOpensLinks = false;
    AlertEnvironment::shared().open(signedLink);
    ASSERT_EQ(alerts->shown.size(), 1u);
    AlertDescription& alert = alerts->last();
    EXPECT_EQ(alert.title, L10n::text("link.not.opened.title"));
    ASSERT_TRUE(alert.message.has_value());
    EXPECT_TRUE(alert.message->contains(QStringLiteral("account.example.test/members/login")))
        << alert.message->toStdString();
    EXPECT_FALSE(alert.message->contains(QStringLiteral("s3cr3t"))) << alert.message->toStdString();
    ASSERT_EQ(alert.shownButtons().size(), 2);
    EXPECT_EQ(alert.shownButtons().front(), L10n::text("link.not.opened.copy"));
}

} // namespace
