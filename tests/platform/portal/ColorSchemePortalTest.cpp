// The desktop's colour scheme through a portal of the test's own on a
// private bus: read at start, followed through its signal, light without a
// portal, and only the portal's own signal counts.
#include <ColorSchemePortal.h>
#include <PrivateSessionBusCheck.h>
#include <WaitUntil.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QAtomicInt scheme = 0;

public slots:
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        if (nameSpace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant());
        // The older call wraps the value once more.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(static_cast<uint>(scheme.loadRelaxed()))));
    }
};

void sendChange(QDBusConnection from, const QString& key, uint scheme) {
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(ColorSchemePortal::Path),
                                                     QString::fromLatin1(ColorSchemePortal::Interface),
                                                     QStringLiteral("SettingChanged"));
    signal << QString::fromLatin1(ColorSchemePortal::Namespace) << key
           << QVariant::fromValue(QDBusVariant(scheme));
    from.send(signal);
    PrivateSessionBus::flush(from);
}

TEST(ColorSchemePortalTest, ReadsAtStartAndFollowsThePortalsChanges) {
    PrivateSessionBus bus;
    HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
    QDBusConnection portalBus = bus.connect(QStringLiteral("portal"));
    ASSERT_TRUE(portalBus.registerService(QString::fromLatin1(ColorSchemePortal::Service)));
    QThread thread;
    auto* fake = new FakePortal;
    QObject::connect(&thread, &QThread::finished, fake, &QObject::deleteLater);
    fake->scheme = 1;
    fake->moveToThread(&thread);
    thread.start();
    ASSERT_TRUE(portalBus.registerObject(QString::fromLatin1(ColorSchemePortal::Path), fake,
                                         QDBusConnection::ExportAllSlots));

    ColorSchemePortal portal(bus.connect(QStringLiteral("app")));
    QList<bool> changes;
    QObject::connect(&portal, &ColorSchemePortal::prefersDarkChanged, [&changes](bool dark) { changes.append(dark); });
    EXPECT_TRUE(portal.start());
    EXPECT_TRUE(portal.prefersDark());

    sendChange(bus.connect(QStringLiteral("impostor")), QString::fromLatin1(ColorSchemePortal::Key), 2);
    sendChange(portalBus, QStringLiteral("accent-color"), 2);
    sendChange(portalBus, QString::fromLatin1(ColorSchemePortal::Key), 2);
    EXPECT_TRUE(waitUntil([&] { return !portal.prefersDark(); }));
    EXPECT_EQ(changes, (QList<bool>{true, false}));

    portalBus.unregisterObject(QString::fromLatin1(ColorSchemePortal::Path));
    thread.quit();
    thread.wait();
}

TEST(ColorSchemePortalTest, WithoutAPortalTheDesktopIsLight) {
    PrivateSessionBus bus;
    HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
    ColorSchemePortal portal(bus.connect(QStringLiteral("app")));
    EXPECT_FALSE(portal.start());
    EXPECT_FALSE(portal.prefersDark());
}

TEST(ColorSchemePortalTest, SchemeValuesAsPortalsSendThem) {
    const struct {
        QVariant value;
        bool dark;
    } cases[] = {
        {QVariant(1u), true},
        {QVariant(0u), false},
        {QVariant(2u), false},
        {QVariant::fromValue(QDBusVariant(1u)), true},
        {QVariant(QStringLiteral("dark")), false},
        {QVariant(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.typeName() ? c.value.typeName() : "invalid");
        EXPECT_EQ(ColorSchemePortal::prefersDark(c.value), c.dark);
    }
}

} // namespace

#include "ColorSchemePortalTest.moc"
