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

TEST(VpnStateValueTransformersTest, TheButtonTitleConnectsOnlyFromDisconnectedAndDisconnecting) {
    struct Case {
        QVariant state;
        const char* key; // null: nothing
    };
    const Case cases[] = {
        {0, "vpn.disconnect"},
        {1, "vpn.disconnect"},
        {2, "vpn.disconnect"},
        {3, "vpn.connect"},
        {4, "vpn.connect"},
        {5, "vpn.disconnect"},
        {6, "vpn.disconnect"},
        {QVariant(qlonglong(3)), "vpn.connect"},
        // Not a state.
        {7, nullptr},
        {-1, nullptr},
        {QVariant(), nullptr},
        {QStringLiteral("3"), nullptr},
        {QVariant(3.0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toString().toStdString() + " " +
                     (c.state.isValid() ? c.state.typeName() : "nothing"));
        const char* key = VpnStateValueTransformers::buttonTitleKey(c.state);
        const QVariant title = VpnStateValueTransformers::buttonTitle(c.state);
        if (!c.key) {
            EXPECT_EQ(key, nullptr);
            EXPECT_FALSE(title.isValid());
            continue;
        }
        EXPECT_STREQ(key, c.key);
        EXPECT_EQ(title.toString(), QLatin1String(c.key) == QLatin1String("vpn.connect") ? QStringLiteral("Connect")
                                                                                           : QStringLiteral("Disconnect"));
    }
}
