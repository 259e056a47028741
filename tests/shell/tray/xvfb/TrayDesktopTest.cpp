// The status item as a desktop sees it: a real tray icon on a virtual X
// server, registered with a status-area watcher on a bus of the test's own,
// read back over that bus the way a panel reads it.
#include "FakeStatusNotifierWatcher.h"

#include <BrandMark.h>
#include <KeelConnectionInfo.h>
#include <KeelNotifications.h>
#include <L10n.h>
#include <NotificationCenter.h>
#include <PrivateSessionBusCheck.h>
#include <StatusMenu.h>
#include <SystemTrayStatusItem.h>
#include <WaitUntil.h>
#include <WidgetPixels.h>
#include <XvfbServer.h>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

PrivateSessionBus* theBus = nullptr;

const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");

// Asks without blocking: the item answers from this thread's event loop.
QDBusMessage ask(const QDBusConnection& connection, const QDBusMessage& call) {
    QDBusPendingCall pending = connection.asyncCall(call);
    waitUntil([&] { return pending.isFinished(); });
    return pending.reply();
}

QVariant property(const QDBusConnection& connection, const QString& service, const QString& path,
                  const QString& interface, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << interface << name;
    const QDBusMessage reply = ask(connection, get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

// An icon as the item sends it: (width, height, ARGB32 in network order).
QList<QImage> readImages(const QDBusArgument& argument) {
    QList<QImage> images;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray bytes;
        argument.beginStructure();
        argument >> width >> height >> bytes;
        argument.endStructure();
        if (width <= 0 || height <= 0 || bytes.size() != qsizetype(width) * height * 4)
            continue;
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = qFromBigEndian<quint32>(bytes.constData() + (qsizetype(y) * width + x) * 4);
        }
        images << image;
    }
    argument.endArray();
    return images;
}

QImage drawn(const char* imageName, QSize size) {
    return StatusMenu::image(QString::fromLatin1(imageName)).pixmap(size).toImage().convertToFormat(
        QImage::Format_ARGB32);
}

// The labels of a menu's top level, from a dbusmenu layout (ia{sv}av).
QStringList topLevelLabels(const QDBusArgument& layout) {
    QStringList labels;
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const auto childLayout = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        childLayout.beginStructure();
        childLayout >> childId >> childProperties;
        childLayout.beginArray();
        while (!childLayout.atEnd()) {
            QDBusVariant grandchild;
            childLayout >> grandchild;
        }
        childLayout.endArray();
        childLayout.endStructure();
        if (childProperties.value(QStringLiteral("type")).toString() != QLatin1String("separator"))
            labels << childProperties.value(QStringLiteral("label")).toString();
    }
    layout.endArray();
    layout.endStructure();
    return labels;
}

class TrayDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(*theBus);
        watcherThread.start();
        watcher = new FakeStatusNotifierWatcher;
        watcher->moveToThread(&watcherThread);
        // Goes in its own thread, so that its going is no signal from elsewhere.
        QObject::connect(&watcherThread, &QThread::finished, watcher, &QObject::deleteLater);
        const QDBusConnection watcherConnection = theBus->connect(QStringLiteral("watcher"));
        bool served = false;
        QMetaObject::invokeMethod(
            watcher, [&] { served = watcher->serve(watcherConnection); }, Qt::BlockingQueuedConnection);
        ASSERT_TRUE(served) << "the watcher could not take its name";
        panel = theBus->connect(QStringLiteral("panel"));
        ASSERT_TRUE(panel.isConnected());
    }

    void TearDown() override {
        watcherThread.quit();
        watcherThread.wait();
    }

    StatusMenuModel::Environment environment() {
        StatusMenuModel::Environment env;
        env.vpnStatus = [this] { return status; };
        env.checkUserCanConnect = [] { return true; };
        env.recommendedServer = [] { return nullptr; };
        env.connect = [](KeelConnectRequest) {};
        env.cancelVPN = [] {};
        env.disconnectVPN = [] {};
        env.fetchRecommendedLocation = [] {};
        env.forgetConnectedState = [] {};
        env.showTab = [](AppMainTab) {};
        env.showPreferences = [] {};
        env.openUrl = [](const QUrl&) {};
        env.withAppQueryItems = [](const QUrl& url) { return url; };
        env.checkForUpdate = [] {};
        env.logout = [] {};
        env.quit = [] {};
        env.center = &center;
        return env;
    }

    QStringList registeredItems() {
        return property(panel, QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                        QStringLiteral("org.kde.StatusNotifierWatcher"),
                        QStringLiteral("RegisteredStatusNotifierItems"))
            .toStringList();
    }
    QVariant itemProperty(const QString& name) {
        return property(panel, itemService, kItemPath, kItemInterface, name);
    }
    // The item's image at `size`; null when it sends none of that size.
    QImage itemImage(QSize size) {
        for (const QImage& image : readImages(itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>())) {
            if (image.size() == size)
                return image;
        }
        return {};
    }
    QString toolTipTitle() {
        const auto toolTip = itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>();
        QString iconName;
        QString title;
        QString description;
        toolTip.beginStructure();
        toolTip >> iconName;
        readImages(toolTip);
        toolTip >> title >> description;
        toolTip.endStructure();
        return title;
    }
    // A left click on the item, as the panel sends it.
    bool activate() {
        QDBusMessage call =
            QDBusMessage::createMethodCall(itemService, kItemPath, kItemInterface, QStringLiteral("Activate"));
        call << 0 << 0;
        return ask(panel, call).type() == QDBusMessage::ReplyMessage;
    }
    QStringList menuLabels() {
        const auto menuPath = itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
        if (menuPath.isEmpty())
            return {};
        QDBusMessage call = QDBusMessage::createMethodCall(itemService, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                           QStringLiteral("GetLayout"));
        call << 0 << -1 << QStringList();
        const QDBusMessage reply = ask(panel, call);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
            return {};
        return topLevelLabels(reply.arguments().at(1).value<QDBusArgument>());
    }

    QThread watcherThread;
    FakeStatusNotifierWatcher* watcher = nullptr;
    QDBusConnection panel{QString()};
    QString itemService;
    NotificationCenter center;
    int status = 0;
};

TEST_F(TrayDesktopTest, TheItemRegistersAndFollowsTheConnection) {
    ASSERT_TRUE(SystemTrayStatusItem::isAvailable());
    SystemTrayStatusItem item;
    StatusMenu menu(&item, environment());

    ASSERT_TRUE(waitUntil([&] { return registeredItems().size() == 1; })) << "the item never registered";
    itemService = registeredItems().constFirst();
    EXPECT_TRUE(waitUntil([&] { return toolTipTitle() == QLatin1String("HarborlineVPN"); }))
        << toolTipTitle().toStdString();

    const QSize size(32, 32);
    const QImage disconnected = drawn("StatusMenuDisconnected", size);
    const QImage connected = drawn("StatusMenuConnected", size);
    ASSERT_NE(disconnected, connected);
    EXPECT_TRUE(waitUntil([&] { return itemImage(size) == disconnected; })) << "no disconnected image";

    const QString connect = L10n::text("status.menu.connect");
    const QString disconnect = L10n::text("status.menu.disconnect");
    ASSERT_TRUE(activate());
    EXPECT_TRUE(waitUntil([&] { return menuLabels().contains(connect); }))
        << menuLabels().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(menuLabels().contains(disconnect));

    // The tunnel comes up.
    status = 3;
    KeelConnectionInfo info;
    info.state = KeelConnectionState::Connected;
    center.post(QString::fromLatin1(KeelNotifications::VPNStateNotification), info);
    EXPECT_TRUE(waitUntil([&] { return itemImage(size) == connected; })) << "the image did not follow";

    // Every state is the product's mark, the window icon's source image,
    // with the shield in the state's colour.
    const QImage windowIcon = BrandMark::image(size.width(), 1.0);
    const QImage shownConnected = itemImage(size);
    EXPECT_TRUE(WidgetPixels::sameShape(shownConnected, windowIcon)) << "the connected image is not the mark";
    EXPECT_TRUE(WidgetPixels::sameShape(disconnected, windowIcon)) << "the disconnected image is not the mark";
    EXPECT_TRUE(WidgetPixels::sameShape(drawn("StatusMenuConnecting", size), windowIcon));
    EXPECT_NE(shownConnected.convertToFormat(QImage::Format_ARGB32), windowIcon.convertToFormat(QImage::Format_ARGB32))
        << "the state's colour is missing";

    ASSERT_TRUE(activate());
    EXPECT_TRUE(waitUntil([&] { return menuLabels().contains(disconnect); }))
        << menuLabels().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(menuLabels().contains(connect));
    EXPECT_EQ(toolTipTitle(), QLatin1String("HarborlineVPN"));
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The offscreen platform has no tray: a real X server, and a bus where
    // the tray finds its watcher.
    XvfbServer xvfb;
    if (!xvfb.startForThisProcess())
        return 1;
    PrivateSessionBus bus;
    theBus = &bus;
    if (bus.isRunning())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    QTemporaryDir home;
    qputenv("HARBORLINEVPN_HOME", home.path().toUtf8());
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
