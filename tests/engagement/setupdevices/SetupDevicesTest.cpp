#include <SetupDevicesController.h>
#include <AlertAddresses.h>
#include <SetupDevicesRow.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QPushButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

TEST(SetupDevicesPage, EachPlatformButtonOpensItsSetUpPageWithTheAppsQueryItems) {
    const std::pair<int, const char*> cases[] = {
        {0, "/vpn-for-windows"}, {1, "/vpn-for-android"}, {2, "/vpn-for-iphone"}, {3, "/android-tv/"},
        {4, "/apple-tv/"},       {5, "/firestick-vpn/"},  {6, "/chrome/"},        {7, "/firefox/"},
    };
    QList<QUrl> opened;
    SetupDevicesController page([&opened](const QUrl& url) { opened.append(url); });
    for (const auto& [tag, path] : cases) {
        opened.clear();
        ASSERT_NE(page.button(tag), nullptr) << tag;
        page.button(tag)->click();
        ASSERT_EQ(opened.size(), 1) << tag;
        EXPECT_EQ(opened.front().host(), QUrl(AlertAddresses::websiteHome()).host()) << tag;
        EXPECT_EQ(opened.front().path(), QString::fromLatin1(path)) << tag;
        EXPECT_EQ(QUrlQuery(opened.front()).queryItemValue(QStringLiteral("platform")), QStringLiteral("mac")) << tag;
    }
    opened.clear();
    page.openUrl(8);
    page.openUrl(-1);
    EXPECT_TRUE(opened.isEmpty());
}

QString pngBase64(Qt::GlobalColor color) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

SetupDevicesModel::Device device(const QString& url) {
    return {url, QStringLiteral("Windows"), pngBase64(Qt::black), pngBase64(Qt::white)};
}

TEST(SetupDevicesRow, OnlyAWholeLinkOpensWithTheAppsQueryItems) {
    const std::pair<const char*, bool> cases[] = {
        {"https://www.harborlinevpn.com/vpn-for-windows", true},
        {"http://example.test/x?y=1", true},
        {"see https://www.harborlinevpn.com/vpn-for-windows", false},
        {"https://www.harborlinevpn.com/vpn-for-windows now", false},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
    };
    for (const auto& [text, opens] : cases) {
        QList<QUrl> opened;
        SetupDevicesRow row([&opened](const QUrl& url) { opened.append(url); }, [] { return false; });
        row.setObjectValue(QVariant::fromValue(device(QString::fromLatin1(text))));
        row.linkButton()->click();
        ASSERT_EQ(opened.size(), opens ? 1 : 0) << text;
        if (opens) {
            EXPECT_EQ(QUrlQuery(opened.front()).queryItemValue(QStringLiteral("platform")), QStringLiteral("mac"));
        }
    }
}

TEST(SetupDevicesRow, TheIconFollowsTheAppearanceAndAnythingButADeviceKeepsIt) {
    bool dark = false;
    SetupDevicesRow row(nullptr, [&dark] { return dark; });
    row.setObjectValue(QVariant::fromValue(device(QStringLiteral("https://x.test/"))));
    EXPECT_EQ(row.iconImage().pixelColor(0, 0), QColor(Qt::white));
    dark = true;
    row.refreshIcon();
    EXPECT_EQ(row.iconImage().pixelColor(0, 0), QColor(Qt::black));
    row.setObjectValue(QStringLiteral("not a device"));
    EXPECT_EQ(row.iconImage().pixelColor(0, 0), QColor(Qt::black));
    QList<QUrl> opened;
    row.openURLClicked();
    auto broken = device(QStringLiteral("https://x.test/"));
    broken.imageDataDark = QStringLiteral("not base64!");
    row.setObjectValue(QVariant::fromValue(broken));
    EXPECT_TRUE(row.iconImage().isNull());
}

TEST(SetupDevicesModel, TheListDecodesOnlyWhenEveryDeviceHasItsFourTexts) {
    const auto json = [](const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); };
    const auto good = SetupDevicesModel::Devices::fromJson(
        json(R"({"setup_devices":[{"url":"https://a.test/","title":"A","dark_x2":"ZA==","light_x2":"bA=="}]})"));
    ASSERT_TRUE(good);
    ASSERT_EQ(good->devices.size(), 1);
    EXPECT_EQ(good->devices.front().name, QStringLiteral("A"));
    EXPECT_EQ(SetupDevicesModel::Devices::fromJson(good->toJson())->devices, good->devices);
    EXPECT_FALSE(SetupDevicesModel::Devices::fromJson(
        json(R"({"setup_devices":[{"url":"https://a.test/","title":"A","dark_x2":"ZA=="}]})")));
    EXPECT_FALSE(SetupDevicesModel::Devices::fromJson(
        json(R"({"setup_devices":[{"url":1,"title":"A","dark_x2":"ZA==","light_x2":"bA=="}]})")));
    EXPECT_FALSE(SetupDevicesModel::Devices::fromJson(json(R"({"devices":[]})")));
}

} // namespace
