#include "HarborlineVPNKeys.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Getter = QString (HarborlineVPNKeys::*)() const;

// Every member with its getter, by its name in the keys file.
const std::vector<std::pair<QString, Getter>>& members() {
    static const std::vector<std::pair<QString, Getter>> list{
        {QStringLiteral("loginHeaderSaltMac"), &HarborlineVPNKeys::loginHeaderSaltMac},
        {QStringLiteral("aPISalt"), &HarborlineVPNKeys::aPISalt},
        {QStringLiteral("domainsPrivateKey"), &HarborlineVPNKeys::domainsPrivateKey},
        {QStringLiteral("domainsIV"), &HarborlineVPNKeys::domainsIV},
        {QStringLiteral("rsaPrivateKey"), &HarborlineVPNKeys::rsaPrivateKey},
        {QStringLiteral("aesKey"), &HarborlineVPNKeys::aesKey},
        {QStringLiteral("aesIV"), &HarborlineVPNKeys::aesIV},
        {QStringLiteral("analyticsToken"), &HarborlineVPNKeys::analyticsToken},
        {QStringLiteral("errorReportingDsn"), &HarborlineVPNKeys::errorReportingDsn},
        {QStringLiteral("updateSigningPublicKey"), &HarborlineVPNKeys::updateSigningPublicKey},
    };
    return list;
}

// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture() {
        s_messages.clear();
        s_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    const QStringList& messages() const { return s_messages; }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        s_messages << message;
    }
    static inline QStringList s_messages;
    static inline QtMessageHandler s_previous = nullptr;
};

class HarborlineVPNKeysTest : public ::testing::Test {
protected:
    void TearDown() override { qunsetenv(HarborlineVPNKeys::FileEnvironmentVariable); }

    // Writes `content` to a new file of the test's folder and returns its path.
    QString writeFile(const QByteArray& content) {
        const QString path = m_dir.filePath(QStringLiteral("keys-%1.json").arg(++m_files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(HarborlineVPNKeysTest, EachGetterReadsItsOwnMemberOfTheFile) {
    QByteArray json = "{";
    for (const auto& [name, getter] : members()) {
        json += "\"" + name.toUtf8() + "\": \"value of " + name.toUtf8() + "\",";
    }
    json.chop(1);
    json += "}";

    const HarborlineVPNKeys keys = HarborlineVPNKeys::fromFile(writeFile(json));
    for (const auto& [name, getter] : members()) {
        EXPECT_EQ((keys.*getter)(), QStringLiteral("value of ") + name);
    }
    EXPECT_EQ(HarborlineVPNKeys::memberNames().size(), static_cast<qsizetype>(members().size()));
}

TEST_F(HarborlineVPNKeysTest, WithoutOverrideTheCompiledInFileOfTheBuildIsRead) {
    qunsetenv(HarborlineVPNKeys::FileEnvironmentVariable);
    EXPECT_EQ(HarborlineVPNKeys::activeFilePath(), QString::fromLatin1(HarborlineVPNKeys::EmbeddedFile));

    const HarborlineVPNKeys compiledIn;
    const HarborlineVPNKeys chosen = HarborlineVPNKeys::fromFile(QStringLiteral(HV_EMBEDDED_KEYS_FILE));
    for (const auto& [name, getter] : members()) {
        EXPECT_EQ((compiledIn.*getter)(), (chosen.*getter)()) << name.toStdString();
    }
    EXPECT_FALSE(compiledIn.aesKey().isEmpty());
    EXPECT_FALSE(compiledIn.aesIV().isEmpty());
}

TEST_F(HarborlineVPNKeysTest, EnvironmentVariableReplacesTheCompiledInFile) {
    const QString path = writeFile(R"({"loginHeaderSaltMac": "override salt"})");
    qputenv(HarborlineVPNKeys::FileEnvironmentVariable, path.toUtf8());

    EXPECT_EQ(HarborlineVPNKeys::activeFilePath(), path);
    const HarborlineVPNKeys keys;
    EXPECT_EQ(keys.loginHeaderSaltMac(), QStringLiteral("override salt"));
    EXPECT_TRUE(keys.aesKey().isEmpty());

    qputenv(HarborlineVPNKeys::FileEnvironmentVariable, QByteArray());
    EXPECT_EQ(HarborlineVPNKeys::activeFilePath(), QString::fromLatin1(HarborlineVPNKeys::EmbeddedFile));
}

TEST_F(HarborlineVPNKeysTest, MissingValuesAreReportedOnceByNameAndValuesNeverLogged) {
    const QString path = writeFile(R"({"aesKey": "present-secret-value", "aesIV": ""})");
    LogCapture log;

    const HarborlineVPNKeys first = HarborlineVPNKeys::fromFile(path);
    const HarborlineVPNKeys second = HarborlineVPNKeys::fromFile(path);

    EXPECT_EQ(first.aesKey(), QStringLiteral("present-secret-value"));
    EXPECT_EQ(second.aesKey(), QStringLiteral("present-secret-value"));
    EXPECT_TRUE(first.aesIV().isEmpty());
    for (const auto& [name, getter] : members()) {
        const qsizetype reports =
            log.messages().filter(QRegularExpression(QStringLiteral("\\b%1$").arg(name))).size();
        EXPECT_EQ(reports, name == QStringLiteral("aesKey") ? 0 : 1) << name.toStdString();
    }
    for (const QString& message : log.messages()) {
        EXPECT_FALSE(message.contains(QStringLiteral("present-secret-value"))) << message.toStdString();
    }
}

TEST_F(HarborlineVPNKeysTest, UnusableFilesReadAsEmpty) {
    const std::vector<std::pair<const char*, QString>> cases{
        {"absent file", m_dir.filePath(QStringLiteral("no-such-file.json"))},
        {"not JSON", writeFile("{\"aesKey\": ")},
        {"array", writeFile(R"(["aesKey", "0011"])")},
        {"values of other kinds", writeFile(R"({"aesKey": 17, "aesIV": null, "aPISalt": {"x": "y"}})")},
    };
    for (const auto& [name, path] : cases) {
        const HarborlineVPNKeys keys = HarborlineVPNKeys::fromFile(path);
        for (const auto& [member, getter] : members()) {
            EXPECT_TRUE((keys.*getter)().isEmpty()) << name << ": " << member.toStdString();
        }
    }
}

// The local back end encrypts with the development key pair, and the
// application parses the keys in the forms checked here.
TEST_F(HarborlineVPNKeysTest, DevelopmentKeysHaveTheFormsTheApplicationReads) {
    const HarborlineVPNKeys keys = HarborlineVPNKeys::fromFile(QStringLiteral(HV_DEV_KEYS_FILE));
    const auto matches = [](const char* pattern, const QString& text) {
        return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)))
            .match(text)
            .hasMatch();
    };
    EXPECT_TRUE(matches("[0-9a-f]{64}", keys.aesKey()));
    EXPECT_TRUE(matches("[0-9A-F]{32}", keys.aesIV()));
    EXPECT_EQ(keys.domainsPrivateKey().toUtf8().size(), 32);
    EXPECT_EQ(keys.domainsIV().toUtf8().size(), 16);
    EXPECT_TRUE(matches("[0-9a-f]{32}", keys.analyticsToken()));
    EXPECT_FALSE(keys.loginHeaderSaltMac().isEmpty());
    EXPECT_FALSE(keys.aPISalt().isEmpty());
    EXPECT_TRUE(matches("[A-Za-z0-9+/]+={0,2}", keys.rsaPrivateKey()));

    for (const char* pem : {HV_DEV_RSA_PRIVATE_PEM, HV_DEV_RSA_PUBLIC_PEM}) {
        QFile file(QString::fromLocal8Bit(pem));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pem;
        EXPECT_TRUE(file.readAll().startsWith("-----BEGIN ")) << pem;
    }
}

} // namespace
