// The support ticket against the local fake back end: what a ticket
// carries, the ticket number kept after a success, and nothing kept after a
// failure.
#include "AuthFixture.h"

#include <BackendPaths.h>
#include <BackendReply.h>
#include <DemoAccounts.h>
#include <SupportTicketModel.h>

#include <QRegularExpression>
#include <QUrlQuery>

namespace {

using namespace DemoAccounts;

const QString kTicketPath = BackendPaths::api("/ticket/create");

class SupportTicketModelTest : public AuthFixture {
protected:
    SupportTicketModel model() {
        return SupportTicketModel(networking(), user(), appPreferences(), bundle,
                                  AccountSiteLinks::onHost(QStringLiteral("account.example.test")));
    }

    std::optional<bool> submit(const SupportTicketModel& ticket) {
        std::optional<bool> outcome;
        ticket.submit([&outcome](bool success) { outcome = success; });
        EXPECT_TRUE(waitFor([&outcome] { return outcome.has_value(); }));
        return outcome;
    }
};

TEST_F(SupportTicketModelTest, ATicketCarriesTheMessageAndTheDevicesParticulars) {
    User stored = user();
    stored.setVpnUsername(QString::fromLatin1(VpnUsername));
    stored.setEmail(QString::fromLatin1(Email));
    stored.setClientId(ClientId);
    SupportTicketModel ticket = model();
    ticket.message = QStringLiteral("  The VPN drops every hour.\n");
    ASSERT_EQ(submit(ticket), true);

    ASSERT_EQ(backend->tickets().size(), 1);
    const QJsonObject fields = backend->tickets().first().fields;
    EXPECT_EQ(fields.value(QStringLiteral("message")).toString(), ticket.message) << "sent untrimmed";
    EXPECT_EQ(fields.value(QStringLiteral("client_id")).toString(), QString::number(ClientId));
    EXPECT_EQ(fields.value(QStringLiteral("subject")).toString(), QStringLiteral("Support ticket from HarborlineVPN Mac."));
    EXPECT_EQ(fields.value(QStringLiteral("username")).toString(), QString::fromLatin1(VpnUsername));
    EXPECT_EQ(fields.value(QStringLiteral("email")).toString(), QString::fromLatin1(Email));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(fields.value(QStringLiteral("os_version")).toString())
                    .hasMatch());
    EXPECT_EQ(fields.value(QStringLiteral("device_type")).toString(), QStringLiteral("mac"));
    EXPECT_FALSE(fields.value(QStringLiteral("device_model")).toString().isEmpty());
    EXPECT_FALSE(fields.value(QStringLiteral("locale")).toString().isEmpty());
    EXPECT_TRUE(fields.value(QStringLiteral("app_version")).toString().startsWith(QStringLiteral("3.4.0 (")));
    EXPECT_EQ(user().supportTicketNo(), backend->tickets().first().number);
}

TEST_F(SupportTicketModelTest, AUserWithoutStoredDetailsSendsZeroAndEmptyTexts) {
    const QVariantMap parameters = model().parameters();
    EXPECT_EQ(parameters.value(QStringLiteral("client_id")).toString(), QStringLiteral("0"));
    EXPECT_EQ(parameters.value(QStringLiteral("username")).toString(), QString());
    EXPECT_EQ(parameters.value(QStringLiteral("email")).toString(), QString());
}

TEST_F(SupportTicketModelTest, TheTicketNumberIsKeptOnlyAfterASuccess) {
    struct Case {
        const char* name;
        std::function<void(FakeBackend&)> script;
        bool success;
        std::optional<QString> stored;
    };
    const std::vector<Case> cases{
        {"reply without tid", [](FakeBackend& b) {
             b.replyWith(kTicketPath, BackendReply::envelope(QJsonObject{{QStringLiteral("result"), QStringLiteral("ok")}}));
         }, true, QString()},
        {"server error", [](FakeBackend& b) { b.failWithStatus(kTicketPath, 500); }, false, QStringLiteral("HV-OLD")},
        {"error envelope", [](FakeBackend& b) { b.failWithCode(kTicketPath, 422, QStringLiteral("no")); }, false,
         QStringLiteral("HV-OLD")},
        {"malformed reply", [](FakeBackend& b) { b.replyMalformed(kTicketPath); }, false, QStringLiteral("HV-OLD")},
    };
    for (const Case& c : cases) {
        user().setSupportTicketNo(QStringLiteral("HV-OLD"));
        c.script(*backend);
        SupportTicketModel ticket = model();
        ticket.message = QStringLiteral("help");
        EXPECT_EQ(submit(ticket), c.success) << c.name;
        EXPECT_EQ(user().supportTicketNo(), c.stored) << c.name;
        backend->clearScript();
    }
}

TEST_F(SupportTicketModelTest, TheMemberAreaLinkOpensTheUsersTickets) {
    User stored = user();
    stored.setVpnUsername(QString::fromLatin1(VpnUsername));
    stored.setUuid(QString::fromLatin1(Uuid));
    stored.setLoginMethod(User::LoginMethod::Username);
    const QUrl link = model().memberAreaURL();
    EXPECT_EQ(link.scheme(), QStringLiteral("https"));
    EXPECT_EQ(link.host(), QStringLiteral("account.example.test"));
    EXPECT_EQ(link.path(), QStringLiteral("/applinks/tickets"));
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("sUsername")), QString::fromLatin1(VpnUsername));
}

} // namespace
