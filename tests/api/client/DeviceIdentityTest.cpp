#include "DeviceIdentity.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DeviceIdentityTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& contents) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(DeviceIdentityTest, TheIdIsAStableUuidThatHidesTheMachineId) {
    const QString machineId = QStringLiteral("4c2a9b1e0d8f47a6b3c5e7f9a1b2c3d4");
    const QString path = write("machine-id", machineId.toLatin1() + '\n');
    const QString id = DeviceIdentity({path}).deviceId();

    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$")
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    EXPECT_EQ(id, DeviceIdentity({path}).deviceId());
    QString bare = id;
    bare.remove('-');
    EXPECT_NE(bare.toLower(), machineId);
    EXPECT_NE(id, DeviceIdentity::applicationSpecificId(QStringLiteral("4c2a9b1e0d8f47a6b3c5e7f9a1b2c3d5")));
}

TEST_F(DeviceIdentityTest, UnreadableOrMalformedMachineIdsGiveNoId) {
    const QString missing = dir.filePath("missing");
    const QString malformed = write("bad", "not-a-machine-id\n");
    const QString good = write("good", "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(DeviceIdentity({missing}).deviceId(), "");
    EXPECT_EQ(DeviceIdentity({malformed}).deviceId(), "");
    // The next file is tried.
    EXPECT_EQ(DeviceIdentity({missing, malformed, good}).deviceId(), DeviceIdentity({good}).deviceId());
}

TEST_F(DeviceIdentityTest, TheModelIsTheTrimmedProductName) {
    const struct {
        const char* name;
        QByteArray contents;
        const char* model;
    } cases[] = {
        {"plain", "Latitude 7440\n", "Latitude 7440"},
        {"empty", "", ""},
        {"not UTF-8", "\xff\xfe\xfd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeviceIdentity({}, write(c.name, c.contents)).deviceModel(), QString::fromUtf8(c.model));
    }
    EXPECT_EQ(DeviceIdentity({}, dir.filePath("missing")).deviceModel(), "");
}

} // namespace
