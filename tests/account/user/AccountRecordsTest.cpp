#include "AppScreen.h"
#include "ExpiryPopupSource.h"
#include "LoginError.h"
#include "LoginModelTypes.h"
#include "VPNAccount.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

const QByteArray AccountJson =
    R"({"vpnusername":"vpn_alice","status":"active","billingCycle":"yearly","paymentGateway":"card",)"
    R"("expiry":"2030-01-31","expiryReason":"","isSelected":true})";

TEST(VPNAccountRecordTest, DecodesItsSixKeysAndLeavesTheSelectionMarkAlone) {
    const auto account = JsonDecoder::decodeData<VPNAccount>(AccountJson);
    ASSERT_TRUE(account);
    EXPECT_EQ(*account,
              VPNAccount(QStringLiteral("vpn_alice"), QStringLiteral("active"), QStringLiteral("yearly"),
                         QStringLiteral("card"), QStringLiteral("2030-01-31"), QString()));
    EXPECT_FALSE(account->isSelected);

    VPNAccount selected = *account;
    selected.isSelected = true;
    const QJsonObject encoded = selected.encode();
    EXPECT_EQ(encoded.keys(), (QStringList{"billingCycle", "expiry", "expiryReason", "paymentGateway",
                                           "status", "vpnusername"}));
}

TEST(VPNAccountRecordTest, EveryCodedKeyIsRequired) {
    const QJsonObject full = QJsonDocument::fromJson(AccountJson).object();
    for (const QString key :
         {"vpnusername", "status", "billingCycle", "paymentGateway", "expiry", "expiryReason"}) {
        SCOPED_TRACE(key.toStdString());
        QJsonObject missing = full;
        missing.remove(key);
        EXPECT_FALSE(JsonDecoder::decodeValue<VPNAccount>(missing));
        QJsonObject mistyped = full;
        mistyped.insert(key, 1);
        EXPECT_FALSE(JsonDecoder::decodeValue<VPNAccount>(mistyped));
    }
}

TEST(LoginTypesTest, MethodParsesExactTextsOnly) {
    EXPECT_EQ(LoginModelTypes::methodFromRawValue(QStringLiteral("username")),
              LoginModelTypes::Method::Username);
    EXPECT_EQ(LoginModelTypes::methodFromRawValue(QStringLiteral("email")), LoginModelTypes::Method::Email);
    for (const char* text : {"Email", "EMAIL", "e-mail", "", "username "}) {
        EXPECT_FALSE(LoginModelTypes::methodFromRawValue(QLatin1String(text))) << text;
    }
}

TEST(LoginTypesTest, FetchFailureKeepsTheRequestErrorWhole) {
    RequestError requestError;
    requestError.domain = QStringLiteral("HarborlineVPNError");
    requestError.code = 1046;
    requestError.localizedDescription = QStringLiteral("Use your user name");
    const LoginError error(LoginError::UnableToFetchPassword{requestError});
    const auto* fetch = error.as<LoginError::UnableToFetchPassword>();
    ASSERT_TRUE(fetch);
    EXPECT_EQ(fetch->error.code, 1046);
    EXPECT_EQ(fetch->error.domain, QStringLiteral("HarborlineVPNError"));
    EXPECT_FALSE(error.as<LoginError::ApiError>());

    const LoginError notMigrated(
        LoginError::NotMigrated{"typed", "vpn_alice", "u-1", LoginModelTypes::Method::Email});
    EXPECT_EQ(notMigrated.as<LoginError::NotMigrated>()->method, LoginModelTypes::Method::Email);
    EXPECT_EQ(notMigrated.value().index(), 0u);
    EXPECT_EQ(LoginError(LoginError::InvalidCredentials{}).value().index(), 6u);
}

TEST(AnalyticsNamesTest, ScreensAndExpirySourcesCarryTheirTexts) {
    EXPECT_EQ(rawValue(AppScreen::SupportTicket), QStringLiteral("Support Ticket"));
    EXPECT_EQ(rawValue(AppScreen::ConnectionProtocol), QStringLiteral("Protocol"));
    EXPECT_EQ(rawValue(AppScreen::TroubleshootAppErrors), QStringLiteral("Troubleshoot App Errors"));
    EXPECT_EQ(rawValue(ExpiryPopupSource::AppLaunch), QStringLiteral("app launch"));
    EXPECT_EQ(rawValue(ExpiryPopupSource::VerifySubscriptionStatus),
              QStringLiteral("verify subscription status"));
}

} // namespace
