#include "DBusNames.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NameCase {
    const char* bundleIdentifier;
    const char* busName; // "" when none can be made
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << '"' << c.bundleIdentifier << '"';
}

const NameCase kNameCases[] = {
    {"com.volix.mac.HarborlineVPN", "com.volix.mac.HarborlineVPN"},
    {"com.volix.mac.HarborlineVPNLauncher", "com.volix.mac.HarborlineVPNLauncher"},
    {"com.volix.mac.packet-tunnel", "com.volix.mac.packet_tunnel"},
    {"com.1vendor.app", "com._1vendor.app"},
    {"com.volix.m\u00e4c", "com.volix.m_c"},
    {"com.volix.with space", "com.volix.with_space"},
    {"single", ""},
    {"", ""},
    {"com..volix", ""},
    {".com.volix", ""},
    {"com.volix.", ""},
};

class BundleIdentifierToBusName : public ::testing::TestWithParam<NameCase> {};

INSTANTIATE_TEST_SUITE_P(DBusNames, BundleIdentifierToBusName, ::testing::ValuesIn(kNameCases));

TEST_P(BundleIdentifierToBusName, MakesAValidNameOrNone) {
    const QString name = DBusNames::fromBundleIdentifier(QString::fromUtf8(GetParam().bundleIdentifier));
    EXPECT_EQ(name.toStdString(), GetParam().busName);
    if (!name.isEmpty()) {
        EXPECT_TRUE(DBusNames::isValidWellKnownName(name));
    }
}

TEST(DBusNames, NoNameBeyondTheBusLimit) {
    const QString longIdentifier = QStringLiteral("com.") + QString(300, u'a');
    EXPECT_TRUE(DBusNames::fromBundleIdentifier(longIdentifier).isEmpty());
}

TEST(DBusNames, UniqueAndMalformedNamesAreNotWellKnown) {
    for (const char* name : {":1.42", "a", "a.1b", "a..b", "a.b/c", ""}) {
        EXPECT_FALSE(DBusNames::isValidWellKnownName(QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(DBusNames::isValidWellKnownName(QStringLiteral("org.example-app.Name_1")));
}

TEST(DBusNames, ADisconnectedBusCannotAnswer) {
    const QDBusConnection none(QStringLiteral("hv-never-connected"));
    EXPECT_FALSE(DBusNames::hasOwner(none, QStringLiteral("com.volix.mac.HarborlineVPN")).has_value());
    EXPECT_TRUE(DBusNames::ownerOf(none, QStringLiteral("com.volix.mac.HarborlineVPN")).isEmpty());
}

} // namespace
