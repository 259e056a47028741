#include "LauncherConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

QVariantMap goodBundle() {
    return {
        {QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.volix.mac.HarborlineVPNLauncher")},
        {QStringLiteral("Application Bundle identifier"), QStringLiteral("com.volix.mac.HarborlineVPN")},
        {QStringLiteral("Application Name"), QStringLiteral("HarborlineVPN")},
    };
}

TEST(LauncherConfig, ReadsTheKeysAndDerivesTheBusNames) {
    QString error;
    const auto config = LauncherConfig::fromBundle(BundleInfo(goodBundle()), &error);
    ASSERT_TRUE(config.has_value()) << error.toStdString();
    EXPECT_EQ(config->applicationBundleIdentifier, QStringLiteral("com.volix.mac.HarborlineVPN"));
    EXPECT_EQ(config->applicationName, QStringLiteral("HarborlineVPN"));
    EXPECT_EQ(config->launcherBundleIdentifier, QStringLiteral("com.volix.mac.HarborlineVPNLauncher"));
    EXPECT_EQ(config->applicationBusName, QStringLiteral("com.volix.mac.HarborlineVPN"));
    EXPECT_EQ(config->launcherBusName, QStringLiteral("com.volix.mac.HarborlineVPNLauncher"));
}

struct BadBundle {
    const char* label;
    std::function<void(QVariantMap&)> spoil;
};

void PrintTo(const BadBundle& c, std::ostream* out) {
    *out << c.label;
}

const BadBundle kBadBundles[] = {
    {"NoApplicationIdentifier",
     [](QVariantMap& m) { m.remove(QStringLiteral("Application Bundle identifier")); }},
    {"NoApplicationName", [](QVariantMap& m) { m.remove(QStringLiteral("Application Name")); }},
    {"NoOwnIdentifier", [](QVariantMap& m) { m.remove(QStringLiteral("CFBundleIdentifier")); }},
    {"EmptyBundle", [](QVariantMap& m) { m.clear(); }},
    {"NameIsANumber", [](QVariantMap& m) { m[QStringLiteral("Application Name")] = 7; }},
    {"NameIsAPath",
     [](QVariantMap& m) { m[QStringLiteral("Application Name")] = QStringLiteral("../bin/sh"); }},
    {"NameIsDotDot", [](QVariantMap& m) { m[QStringLiteral("Application Name")] = QStringLiteral(".."); }},
    {"IdentifierMakesNoBusName",
     [](QVariantMap& m) {
         m[QStringLiteral("Application Bundle identifier")] = QStringLiteral("HarborlineVPN");
     }},
    {"SameIdentifiers",
     [](QVariantMap& m) {
         m[QStringLiteral("CFBundleIdentifier")] = QStringLiteral("com.volix.mac.HarborlineVPN");
     }},
};

class LauncherConfigBadBundleTest : public ::testing::TestWithParam<BadBundle> {};

INSTANTIATE_TEST_SUITE_P(LauncherConfig, LauncherConfigBadBundleTest, ::testing::ValuesIn(kBadBundles),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(LauncherConfigBadBundleTest, IsRefusedWithAReason) {
    QVariantMap values = goodBundle();
    GetParam().spoil(values);
    QString error;
    EXPECT_FALSE(LauncherConfig::fromBundle(BundleInfo(values), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
