#include "Encryption.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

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

struct EncryptionCase {
    const char* name;
    QString key;
    QString iv;
    const char* message; // nullptr: accepted
};

const char* const kKeyMessage = "Error: Failed to set a key.";
const char* const kIvMessage = "Error: Failed to set an initial vector.";

TEST(Encryption, AcceptsKeysOf16Or32BytesAndIvsOf16Bytes) {
    const QString iv16 = QString(16, QLatin1Char('i'));
    const std::vector<EncryptionCase> cases{
        {"16-byte key", QString(16, QLatin1Char('k')), iv16, nullptr},
        {"32-byte key", QString(32, QLatin1Char('k')), iv16, nullptr},
        {"24-byte key", QString(24, QLatin1Char('k')), iv16, kKeyMessage},
        {"empty key", QString(), iv16, kKeyMessage},
        {"12-byte IV", QString(16, QLatin1Char('k')), QString(12, QLatin1Char('i')), kIvMessage},
        {"17-byte IV", QString(32, QLatin1Char('k')), QString(17, QLatin1Char('i')), kIvMessage},
        {"both wrong: key reported", QString(24, QLatin1Char('k')), QString(12, QLatin1Char('i')),
         kKeyMessage},
        // Regression: 16 characters that are 17 UTF-8 bytes are no AES key.
        {"16 characters, 17 bytes", QString(15, QLatin1Char('k')) + QChar(0x00e9), iv16, kKeyMessage},
        {"8 characters, 16 bytes", QString(8, QChar(0x00e9)), iv16, nullptr},
        {"IV of 16 characters, 18 bytes", QString(16, QLatin1Char('k')),
         QString(14, QLatin1Char('i')) + QString(2, QChar(0x00e9)), kIvMessage},
    };
    for (const EncryptionCase& testCase : cases) {
        LogCapture log;
        const std::optional<Encryption> encryption = Encryption::create(testCase.key, testCase.iv);
        if (testCase.message == nullptr) {
            ASSERT_TRUE(encryption.has_value()) << testCase.name;
            EXPECT_EQ(encryption->key(), testCase.key.toUtf8()) << testCase.name;
            EXPECT_EQ(encryption->iv(), testCase.iv.toUtf8()) << testCase.name;
            EXPECT_TRUE(log.messages().isEmpty()) << testCase.name;
        } else {
            EXPECT_FALSE(encryption.has_value()) << testCase.name;
            EXPECT_EQ(log.messages(), QStringList{QString::fromLatin1(testCase.message)}) << testCase.name;
        }
    }
}

} // namespace
