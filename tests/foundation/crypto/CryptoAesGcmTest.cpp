#include "Crypto.h"
#include "TestCiphers.h"

#include <QHash>

#include <gtest/gtest.h>

#include <vector>

namespace {

HarborlineVPNKeys aesKeys(const QString& key, const QString& iv) {
    return HarborlineVPNKeys(
        QHash<QString, QString>{{QStringLiteral("aesKey"), key}, {QStringLiteral("aesIV"), iv}});
}

// Published AES-256-GCM test vectors (McGrew and Viega, test cases 13 and 14):
// zero key, zero 96-bit IV, no additional data.
TEST(CryptoAesGcm, DecryptsPublishedVectors) {
    const Crypto crypto(aesKeys(QString(64, QLatin1Char('0')), QString(24, QLatin1Char('0'))));

    const QByteArray emptyPlainTag = QByteArray::fromHex("530f8afbc74536b9a963b4f1c4cb738b");
    EXPECT_EQ(crypto.aesGcmDecrypt(QString::fromLatin1(emptyPlainTag.toBase64())), QString());

    const QByteArray zeroBlock = QByteArray::fromHex("cea7403d4d606b6e074ec5d3baf39d18"
                                                     "d0d1c8a799996bf0265b98b5d48ab919");
    EXPECT_EQ(crypto.aesGcmDecrypt(QString::fromLatin1(zeroBlock.toBase64())), QString(16, QChar(0)));
}

class CryptoAesGcmWithBuildKeys : public ::testing::Test {
protected:
    // The development keys, which the local back end seals its replies with:
    // a 32-byte key and a 16-byte IV.
    const HarborlineVPNKeys keys = HarborlineVPNKeys::fromFile(QStringLiteral(HV_DEV_KEYS_FILE));
    const QByteArray key = Crypto::bytesFromHex(keys.aesKey()).value_or(QByteArray());
    const QByteArray iv = Crypto::bytesFromHex(keys.aesIV()).value_or(QByteArray());
    const Crypto crypto{keys};

    QString seal(const QByteArray& plain) const {
        return QString::fromLatin1(TestCiphers::sealAesGcm(key, iv, plain));
    }
};

TEST_F(CryptoAesGcmWithBuildKeys, OpensWhatTheBackEndSealsWithA16ByteIv) {
    ASSERT_EQ(key.size(), 32);
    ASSERT_EQ(iv.size(), 16);
    const QString token = QStringLiteral("{\"access_token\":\"t\u00f6ken\",\"refresh_token\":\"r\"}");
    EXPECT_EQ(crypto.aesGcmDecrypt(seal(token.toUtf8())), token);
}

TEST_F(CryptoAesGcmWithBuildKeys, RejectsAlteredMalformedAndNonUtf8Input) {
    const QByteArray sealed = QByteArray::fromBase64(seal("refresh me").toLatin1());
    const auto flipped = [&](qsizetype index) {
        QByteArray copy = sealed;
        copy[index] = static_cast<char>(copy[index] ^ 0x01);
        return QString::fromLatin1(copy.toBase64());
    };
    const QString valid = QString::fromLatin1(sealed.toBase64());

    const std::vector<std::pair<const char*, QString>> cases{
        {"last tag byte altered", flipped(sealed.size() - 1)},
        {"first tag byte altered", flipped(sealed.size() - 16)},
        {"cipher byte altered", flipped(0)},
        {"tag cut short", QString::fromLatin1(sealed.first(sealed.size() - 1).toBase64())},
        {"shorter than a tag", QString::fromLatin1(sealed.first(15).toBase64())},
        {"empty text", QString()},
        {"not base64", QStringLiteral("%%%%")},
        {"base64 with a line break", valid.left(8) + QLatin1Char('\n') + valid.mid(8)},
        {"base64 without padding",
         valid.endsWith(QLatin1Char('=')) ? QString(valid).remove(QLatin1Char('=')) : valid.chopped(1)},
        {"plain bytes not UTF-8", seal(QByteArray("\xff\xfe\xfd", 3))},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(crypto.aesGcmDecrypt(text), std::nullopt) << name;
    }
    EXPECT_EQ(crypto.aesGcmDecrypt(valid), QStringLiteral("refresh me"));
}

TEST_F(CryptoAesGcmWithBuildKeys, GivesNoneWhenTheBuildKeyOrIvIsUnusable) {
    const QString sealed = seal("payload");
    const QString goodKey = keys.aesKey();
    const QString goodIv = keys.aesIV();
    const std::vector<std::pair<const char*, HarborlineVPNKeys>> cases{
        {"no key", aesKeys(QString(), goodIv)},
        {"no IV", aesKeys(goodKey, QString())},
        {"odd key text", aesKeys(goodKey.chopped(1), goodIv)},
        {"key of 20 bytes", aesKeys(goodKey.left(40), goodIv)},
        {"other key",
         aesKeys(QString(goodKey).replace(0, 2,
                                          goodKey.startsWith(QLatin1String("00")) ? QStringLiteral("01")
                                                                                  : QStringLiteral("00")),
                 goodIv)},
        {"IV of 12 bytes", aesKeys(goodKey, goodIv.left(24))},
    };
    for (const auto& [name, caseKeys] : cases) {
        EXPECT_EQ(Crypto(caseKeys).aesGcmDecrypt(sealed), std::nullopt) << name;
    }
}

} // namespace
