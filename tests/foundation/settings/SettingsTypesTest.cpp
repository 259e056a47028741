#include "AutoConnectOption.h"
#include "L10n.h"
#include "SystemExtensionStatus.h"
#include "VPNProtocol.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(VPNProtocolTest, NamesDialNamesAndRawValues) {
    const struct {
        VPNProtocol protocol;
        int raw;
        const char* name;
        const char* dialName;
    } cases[] = {
        {VPNProtocol::IPSec, 0, "IPSec", "IPSEC"},
        {VPNProtocol::IKEv2, 1, "IKEv2", "IKEV"},
        {VPNProtocol::TCP, 2, "OpenVPN - TCP", "TCP"},
        {VPNProtocol::UDP, 3, "OpenVPN - UDP", "UDP"},
        {VPNProtocol::WireGuard, 4, "WireGuard", "WireGuard"},
    };
    QList<VPNProtocol> listed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.protocol.rawValue(), c.raw);
        EXPECT_EQ(c.protocol.name(), QLatin1String(c.name));
        EXPECT_EQ(c.protocol.dialName(), QLatin1String(c.dialName));
        EXPECT_EQ(VPNProtocol::fromRawValue(c.raw), std::optional<VPNProtocol>(c.protocol));
        EXPECT_EQ(VPNProtocol::fromName(QLatin1String(c.name)), std::optional<VPNProtocol>(c.protocol));
        EXPECT_EQ(VPNProtocol::fromDialName(QLatin1String(c.dialName)),
                  std::optional<VPNProtocol>(c.protocol));
        listed.append(c.protocol);
    }
    EXPECT_EQ(VPNProtocol::allCases(), listed);
    EXPECT_EQ(VPNProtocol::excludedProtocols(), QList<VPNProtocol>{VPNProtocol::TCP});
    EXPECT_EQ(QSet<VPNProtocol>(listed.begin(), listed.end()).size(), 5);
}

TEST(VPNProtocolTest, LookupsMatchWholeTextsExactly) {
    for (qint64 raw : {-1, 5, 100}) {
        EXPECT_FALSE(VPNProtocol::fromRawValue(raw)) << raw;
    }
    for (const char* text : {"IPSEC", "ipsec", "OpenVPN-TCP", "IKEv2 ", ""}) {
        EXPECT_FALSE(VPNProtocol::fromName(QLatin1String(text))) << text;
    }
    for (const char* text : {"IKEv2", "ikev", "Wireguard", "OpenVPN - UDP"}) {
        EXPECT_FALSE(VPNProtocol::fromDialName(QLatin1String(text))) << text;
    }
}

TEST(AutoConnectOptionTest, RawValuesAndTitles) {
    for (AutoConnectOption option : AutoConnectOption::allCases()) {
        EXPECT_EQ(AutoConnectOption::fromRawValue(option.rawValue()),
                  std::optional<AutoConnectOption>(option));
    }
    const QStringList titles = AutoConnectOption::localizedTitles();
    ASSERT_EQ(titles.size(), 4);
    EXPECT_EQ(titles[0], titles[1]);
    EXPECT_EQ(titles[0], L10n::text("general.recommendedlocation.title"));

    EXPECT_EQ(AutoConnectOption::fromLocalizedTitle(titles[0]), AutoConnectOption::AutoSelect);
    EXPECT_EQ(AutoConnectOption::fromLocalizedTitle(titles[2]), AutoConnectOption::LastConnected);
    EXPECT_EQ(AutoConnectOption::fromLocalizedTitle(titles[3]), AutoConnectOption::Location);
    EXPECT_EQ(AutoConnectOption::fromLocalizedTitle(QStringLiteral("no such title")),
              AutoConnectOption::AutoSelect);
}

TEST(SystemExtensionStatusTest, OnlyZeroToFourAreStates) {
    EXPECT_EQ(systemExtensionStatusFromRawValue(0), SystemExtensionStatus::notInstalled);
    EXPECT_EQ(systemExtensionStatusFromRawValue(1), SystemExtensionStatus::activated);
    EXPECT_EQ(systemExtensionStatusFromRawValue(4), SystemExtensionStatus::failed);
    EXPECT_FALSE(systemExtensionStatusFromRawValue(5));
    EXPECT_FALSE(systemExtensionStatusFromRawValue(-1));
}

} // namespace
