// Set-up: repeated configuration, the one-time "KeelSDKInitialized", the
// single delegate, and the credential that never shows up anywhere.
#include "KeelSdkTestSupport.h"

#include <KeelAppGroup.h>
#include <NotificationCenter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

using namespace std::chrono_literals;

TEST_F(KeelSdkTest, RepeatedSetUpKeepsOneDelegateAndOneCallPerEvent) {
    std::vector<std::shared_ptr<RecordingDelegate>> delegates;
    for (int i = 0; i < 3; ++i) {
        delegates.push_back(std::make_shared<RecordingDelegate>());
        manager->configure(configuration());
        manager->setDelegate(delegates.back());
    }
    connect(germany());
    advance(1200ms);
    manager->disconnectVPN();
    advance(400ms);
    EXPECT_TRUE(delegates[0]->states.empty());
    EXPECT_TRUE(delegates[1]->states.empty());
    EXPECT_EQ(delegates[2]->states.size(), 4U); // Connecting, Connected, Disconnecting, Disconnected
}

TEST_F(KeelSdkTest, TheFirstConfigurationPostsInitializedOnceOnALaterTurn) {
    NotificationCenter center;
    int posted = 0;
    auto observation =
        center.addObserver(QStringLiteral("KeelSDKInitialized"), [&](const Notification&) { ++posted; });
    KeelManager::Dependencies dependencies;
    dependencies.inventory = builtInInventory();
    dependencies.options = options();
    dependencies.clock = &clock;
    dependencies.deliver = queue.deliverer();
    dependencies.notificationCenter = &center;
    dependencies.extensions = extensions;
    KeelManager fresh(std::move(dependencies));

    for (int i = 0; i < 3; ++i)
        fresh.configure(configuration());
    EXPECT_EQ(posted, 0); // never inside configure()
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, 1);
    fresh.configure(configuration());
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, 1);
}

TEST_F(KeelSdkTest, ThePasswordAppearsInNoLogAndNoRecordedCall) {
    static QStringList messages;
    messages.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("hv.keel.debug=true"));
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); });

    const QString password = QStringLiteral("Sup3r-Secret-Passw0rd");
    manager->setKeelCredential(KeelCredential(QStringLiteral("vpn-user"), password));
    connect(germany());
    advance(1200ms);
    manager->reconnect();
    advance(2s);
    manager->disconnectVPN();
    advance(1s);
    manager->simulation().setAcceptedCredentials(
        {KeelCredential(QStringLiteral("vpn-user"), QStringLiteral("other"))});
    connect(germany()); // refused: the password is wrong
    run();

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(messages.isEmpty()); // the SDK did log
    for (const QString& message : messages)
        EXPECT_FALSE(message.contains(password)) << message.toStdString();
    for (const KeelCall& call : manager->callLog().calls()) {
        for (const QVariant& value : call.arguments)
            EXPECT_FALSE(value.toString().contains(password));
    }
    EXPECT_EQ(manager->callLog().count(QStringLiteral("setKeelCredential")), 2);
    EXPECT_EQ(lastCompletionError->code, 999);
}

TEST_F(KeelSdkTest, AnInventoryAccountChecksThePasswordDigest) {
    // SHA-256 of "letmein".
    const QByteArray json =
        R"({"formatVersion":1,"countries":[{"iso":"AA","name":"A","cities":[{"id":1,"name":"One",
        "countryIso":"AA","dataCenters":[{"id":"a1","name":"a1","ip":"198.18.0.1","host":"a1","protocols":["IKEV"],
        "baseLatencyMs":5}]}]}],"accounts":[{"username":"alice",
        "passwordSha256":"1c8bfe8f801d79745c4631d09fff36c82aa37fc4cce4fc946683d7b336b63032"}]})";
    QString error;
    auto inventory = KeelInventory::parse(json, &error);
    ASSERT_TRUE(inventory.has_value()) << error.toStdString();
    manager = makeManager(options(), std::make_shared<const KeelInventory>(std::move(*inventory)));
    setUp(*manager);
    const KeelProperties properties = KeelProperties::forCountry(
        *manager->inventory().country(QStringLiteral("AA")), QStringLiteral("IKEV"));
    struct Case {
        const char* user;
        const char* password;
        bool accepted;
    };
    for (const Case& c :
         {Case{"alice", "letmein", true}, Case{"alice", "letmeout", false}, Case{"bob", "letmein", false}}) {
        SCOPED_TRACE(c.password);
        manager->disconnectVPN();
        advance(1s);
        manager->setKeelCredential(
            KeelCredential(QString::fromLatin1(c.user), QString::fromLatin1(c.password)));
        lastCompletionError.reset();
        connect(properties);
        run();
        EXPECT_EQ(!lastCompletionError.has_value(), c.accepted);
    }
}

TEST(KeelAppGroup, OnlySafeIdsBecomePrivateFolders) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"group.com.example.vpn", true},
        {"HB7K4Q2M9X.com.volix.mac", true},
        {"a_b-c", true},
        {"", false},
        {"..", false},
        {"../escape", false},
        {"a/b", false},
        {".hidden", false},
        {"white space", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(KeelAppGroup::isValidId(id), c.valid);
        const QString folder = KeelAppGroup::folder(id, root.path());
        EXPECT_EQ(!folder.isEmpty(), c.valid);
        if (c.valid) {
            const QFileInfo info(folder);
            EXPECT_TRUE(info.isDir());
            EXPECT_EQ(info.absolutePath(), QDir(root.path()).absolutePath());
            EXPECT_EQ(info.permissions() &
                          (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
                      QFileDevice::Permissions());
        }
    }
    // Nothing was made outside the root.
    EXPECT_FALSE(QFileInfo::exists(QDir(root.path()).absoluteFilePath(QStringLiteral("../escape"))));
}
