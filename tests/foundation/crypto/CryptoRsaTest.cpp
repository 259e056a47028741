#include "Crypto.h"
#include "TestCiphers.h"

#include <QHash>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CryptoRsa : public ::testing::Test {
protected:
    // The development key pair: the private half in the keys file, the public
    // half in the PEM file that the local back end encrypts with.
    const HarborlineVPNKeys keys = HarborlineVPNKeys::fromFile(QStringLiteral(HV_DEV_KEYS_FILE));
    const Crypto crypto{keys};

    static QString encrypt(const QByteArray& plain) {
        return QString::fromLatin1(TestCiphers::encryptRsa(QStringLiteral(HV_DEV_RSA_PUBLIC_PEM), plain));
    }
    static HarborlineVPNKeys withRsaKey(const QString& key) {
        return HarborlineVPNKeys(QHash<QString, QString>{{QStringLiteral("rsaPrivateKey"), key}});
    }
};

TEST_F(CryptoRsa, DecryptsThePasswordTheBackEndEncrypts) {
    const QString password = QStringLiteral("p\u00e4ss-w0rd/\u20ac");
    DecryptionError error(DecryptionError::MalformedData);
    EXPECT_EQ(crypto.rsaDecrypt(encrypt(password.toUtf8()), &error), password);
    EXPECT_EQ(crypto.rsaDecrypt(encrypt("no error wanted")), QStringLiteral("no error wanted"));
}

TEST_F(CryptoRsa, ReportsWhyDecryptionFailed) {
    const QString cipher = encrypt("secret");
    const QString garbageKey = QString::fromLatin1(QByteArray("not a DER key at all").toBase64());
    struct Case {
        const char* name;
        HarborlineVPNKeys keys;
        QString cipher;
        std::vector<DecryptionError::Code> accepted;
    };
    const std::vector<Case> cases{
        {"cipher with a character outside base64",
         keys,
         cipher.left(4) + QLatin1Char('*') + cipher.mid(5),
         {DecryptionError::DataIsNotEncoded}},
        {"cipher with a line break",
         keys,
         cipher.left(4) + QLatin1Char('\n') + cipher.mid(4),
         {DecryptionError::DataIsNotEncoded}},
        {"cipher checked before key",
         withRsaKey(QStringLiteral("%%%%")),
         QStringLiteral("%%%%"),
         {DecryptionError::DataIsNotEncoded}},
        {"key not base64", withRsaKey(QStringLiteral("%%%%")), cipher, {DecryptionError::KeyIsNotEncoded}},
        {"key not a key", withRsaKey(garbageKey), cipher, {DecryptionError::InvalidKey}},
        {"no key in the build", withRsaKey(QString()), cipher, {DecryptionError::InvalidKey}},
        {"cipher the key cannot open",
         keys,
         QString::fromLatin1(QByteArray(128, '\x01').toBase64()),
         {DecryptionError::UnableToDecrypt, DecryptionError::EmptyData}},
        {"cipher of the wrong size",
         keys,
         QString::fromLatin1(QByteArray("short").toBase64()),
         {DecryptionError::UnableToDecrypt}},
        {"empty plain text", keys, encrypt(QByteArray()), {DecryptionError::EmptyData}},
        {"plain text not UTF-8", keys, encrypt(QByteArray("\xc3\x28", 2)), {DecryptionError::MalformedData}},
    };
    for (const Case& testCase : cases) {
        DecryptionError error;
        EXPECT_EQ(Crypto(testCase.keys).rsaDecrypt(testCase.cipher, &error), std::nullopt) << testCase.name;
        EXPECT_NE(std::find(testCase.accepted.begin(), testCase.accepted.end(), error.code()),
                  testCase.accepted.end())
            << testCase.name << ": code " << error.code();
        // Without an error to fill the failure is still reported as none.
        EXPECT_EQ(Crypto(testCase.keys).rsaDecrypt(testCase.cipher), std::nullopt) << testCase.name;
    }
}

TEST(DecryptionError, DescriptionNamesTheCodeAndLibraryDetailStaysApart) {
    const DecryptionError error(DecryptionError::DataIsNotEncoded);
    EXPECT_EQ(error.code(), 3);
    EXPECT_TRUE(error.description().endsWith(QStringLiteral("(HarborlineVPN.DecryptionError error 3.)")));

    const DecryptionError withDetail(DecryptionError::InvalidKey, QStringLiteral("decoder failed"));
    EXPECT_EQ(withDetail.detail(), QStringLiteral("decoder failed"));
    EXPECT_FALSE(withDetail.description().contains(QStringLiteral("decoder failed")));
}

} // namespace
