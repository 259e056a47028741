#include "VpnStateValueTransformers.h"

#include <gtest/gtest.h>

TEST(VpnStateValueTransformersTest, TextAndImageByState) {
    struct Case {
        QVariant state;
        const char* key;
        QString text;
        QString image;
    };
    const QString connected = QStringLiteral("Connected");
    const QString connecting = QStringLiteral("Connecting");
    const QString disconnected = QStringLiteral("Disconnected");
    const Case cases[] = {
        {0, "vpn.connected", QStringLiteral("Connected"), connected},
        {1, "vpn.connecting", QStringLiteral("Connecting"), connecting},
        {2, "vpn.connecting", QStringLiteral("Connecting"), connecting},
        {3, "vpn.disconnected", QStringLiteral("Disconnected"), disconnected},
        // Disconnecting: its own text, but the connecting image.
        {4, "vpn.disconnecting", QStringLiteral("Disconnecting"), connecting},
        {5, "vpn.disconnected", QStringLiteral("Disconnected"), disconnected},
        // Unable to browse still has a tunnel up.
        {6, "vpn.connected", QStringLiteral("Connected"), connected},
        {7, "vpn.disconnected", QStringLiteral("Disconnected"), disconnected},
        {-1, "vpn.disconnected", QStringLiteral("Disconnected"), disconnected},
        {QVariant(qlonglong(1)), "vpn.connecting", QStringLiteral("Connecting"), connecting},
        {QVariant(uint(6)), "vpn.connected", QStringLiteral("Connected"), connected},
        {QVariant(), "vpn.disconnected", QStringLiteral("Disconnected"), disconnected},
        {QStringLiteral("0"), "vpn.disconnected", QStringLiteral("Disconnected"), disconnected},
        {QVariant(0.0), "vpn.disconnected", QStringLiteral("Disconnected"), disconnected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toString().toStdString() + " " +
                     (c.state.isValid() ? c.state.typeName() : "nothing"));
        EXPECT_STREQ(VpnStateValueTransformers::stateTextKey(c.state), c.key);
        EXPECT_EQ(VpnStateValueTransformers::stateText(c.state).toString(), c.text);
        EXPECT_EQ(VpnStateValueTransformers::stateImageName(c.state), c.image);
        const QVariant image = VpnStateValueTransformers::stateImage(c.state);
        ASSERT_TRUE(image.canConvert<QImage>());
        EXPECT_EQ(image.value<QImage>(), AssetCatalog::main().image(c.image));
    }
}

TEST(VpnStateValueTransformersTest, AMissingImageGivesNothing) {
    const AssetCatalog empty(QStringLiteral(":/no/such/folder"), {});
    EXPECT_FALSE(VpnStateValueTransformers::stateImage(0, empty).isValid());
}
