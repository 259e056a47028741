#include "BundleInfo.h"
#include "ServiceSites.h"

#include <gtest/gtest.h>

namespace {

struct ReleaseCodeCase {
    const char* name;
    QVariant stored; // invalid: key absent
    QString expected;
};

class BundleInfoReleaseCode : public ::testing::TestWithParam<ReleaseCodeCase> {};

TEST_P(BundleInfoReleaseCode, FallsBackToProductionUnlessTheValueIsText) {
    const ReleaseCodeCase& testCase = GetParam();
    QVariantMap values{{QStringLiteral("Build Environment"), QStringLiteral("development")}};
    if (testCase.stored.isValid()) {
        values.insert(BundleInfo::ReleaseCodeKey, testCase.stored);
    }
    EXPECT_EQ(BundleInfo(values).releaseCode(), testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BundleInfoReleaseCode,
    ::testing::Values(ReleaseCodeCase{"Absent", QVariant(), QStringLiteral("PRODUCTION")},
                      ReleaseCodeCase{"Number", QVariant(7), QStringLiteral("PRODUCTION")},
                      ReleaseCodeCase{"Boolean", QVariant(true), QStringLiteral("PRODUCTION")},
                      ReleaseCodeCase{"List", QVariant(QVariantList{QStringLiteral("STAGING")}),
                                      QStringLiteral("PRODUCTION")},
                      ReleaseCodeCase{"Text", QVariant(QStringLiteral("STAGING")),
                                      QStringLiteral("STAGING")}),
    [](const ::testing::TestParamInfo<ReleaseCodeCase>& info) { return std::string(info.param.name); });

TEST(BundleInfo, ValueReadsTextOnlyAndIntegerReadsWholeNumbersOnly) {
    const BundleInfo info(QVariantMap{
        {QStringLiteral("text"), QStringLiteral("3")},
        {QStringLiteral("int"), 3},
        {QStringLiteral("whole double"), 4.0},
        {QStringLiteral("fraction"), 4.5},
        {QStringLiteral("huge"), 1.0e300},
    });

    EXPECT_EQ(info.value(QStringLiteral("text")), QStringLiteral("3"));
    EXPECT_TRUE(info.value(QStringLiteral("int")).isEmpty());
    EXPECT_TRUE(info.value(QStringLiteral("absent")).isEmpty());

    EXPECT_EQ(info.integer(QStringLiteral("int")), 3);
    EXPECT_EQ(info.integer(QStringLiteral("whole double")), 4);
    EXPECT_EQ(info.integer(QStringLiteral("fraction")), std::nullopt);
    EXPECT_EQ(info.integer(QStringLiteral("huge")), std::nullopt);
    EXPECT_EQ(info.integer(QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(info.integer(QStringLiteral("absent")), std::nullopt);
}

// The getters of the application read these keys without a fallback, so the
// build must provide every one of them.
TEST(BundleInfo, MainDictionaryHoldsEveryKeyOfTheBuild) {
    const BundleInfo& info = BundleInfo::main();
    for (const char* key :
         {BundleInfo::BundleIdentifierKey, BundleInfo::ShortVersionKey, BundleInfo::BuildNumberKey,
          BundleInfo::ApplicationBundleIdentifierKey, BundleInfo::LauncherBundleIdentifierKey,
          BundleInfo::PacketTunnelIdentifierKey, BundleInfo::WireguardPacketTunnelIdentifierKey,
          BundleInfo::PacketTunnelGroupKey, BundleInfo::FirebaseAppNameKey, BundleInfo::ReleaseCodeKey,
          BundleInfo::BuildDistributionKey, BundleInfo::BuildEnvironmentKey}) {
        EXPECT_FALSE(info.value(key).isEmpty()) << key;
    }
    EXPECT_FALSE(info.value("OAuth Callback Host").isEmpty());
    // The hosts of the sign-in service and of the account site (compiled in,
    // or a development build's local back end): without them the
    // account-site links would read "https:///...".
    const ServiceSites sites = ServiceSites::fromBundle(info, QProcessEnvironment());
    for (ServiceSites::Site site : {ServiceSites::Site::SignIn, ServiceSites::Site::AccountSite})
        EXPECT_FALSE(sites.authority(site).isEmpty()) << int(site);
    EXPECT_GT(info.integer(BundleInfo::DataStoreVersionKey).value_or(0), 0);

    EXPECT_EQ(info.value(BundleInfo::BuildEnvironmentKey), QStringLiteral(HV_EXPECTED_BUILD_ENVIRONMENT));
    EXPECT_EQ(info.releaseCode(), QStringLiteral(HV_EXPECTED_BUILD_ENVIRONMENT).toUpper());
    EXPECT_EQ(info.value(BundleInfo::ShortVersionKey), QStringLiteral(HV_EXPECTED_SHORT_VERSION));
    EXPECT_EQ(info.value(BundleInfo::BuildNumberKey), QStringLiteral(HV_EXPECTED_BUILD_NUMBER));
    EXPECT_EQ(info.value(BundleInfo::ApplicationBundleIdentifierKey),
              info.value(BundleInfo::BundleIdentifierKey));
    EXPECT_NE(info.value(BundleInfo::PacketTunnelIdentifierKey),
              info.value(BundleInfo::WireguardPacketTunnelIdentifierKey));
    EXPECT_EQ(&BundleInfo::main(), &info);
}

} // namespace
