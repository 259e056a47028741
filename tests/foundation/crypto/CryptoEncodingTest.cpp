#include "Crypto.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

QByteArray bytes(std::initializer_list<unsigned char> list) {
    QByteArray result;
    for (unsigned char byte : list) {
        result.append(static_cast<char>(byte));
    }
    return result;
}

TEST(CryptoHex, BytesFromHexReadsDigitPairsAndRejectsAnythingElse) {
    const std::vector<std::pair<QString, std::optional<QByteArray>>> cases{
        {QStringLiteral("0a1B"), bytes({10, 27})},
        {QStringLiteral("00ffFF7f"), bytes({0, 255, 255, 127})},
        {QString(), QByteArray()},
        {QStringLiteral("abc"), std::nullopt},          // odd length
        {QStringLiteral("zz"), std::nullopt},           // not digits
        {QStringLiteral("0g"), std::nullopt},           // second digit bad
        {QStringLiteral("+f"), std::nullopt},           // sign is no digit
        {QStringLiteral(" f"), std::nullopt},           // nor is a blank
        {QStringLiteral("0x1f"), std::nullopt},         // nor a prefix
        {QStringLiteral("\u0661\u0662"), std::nullopt}, // other scripts' digits
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Crypto::bytesFromHex(text), expected) << text.toStdString();
    }
}

TEST(CryptoHex, HexStringWritesTwoLowerCaseDigitsPerByte) {
    EXPECT_EQ(Crypto::hexString(bytes({0, 15, 255})), QStringLiteral("000fff"));
    EXPECT_EQ(Crypto::hexString(bytes({0xAB, 0x01})), QStringLiteral("ab01"));
    EXPECT_EQ(Crypto::hexString(QByteArray()), QString());

    const QString mixed = QStringLiteral("DeadBEEF0042");
    EXPECT_EQ(Crypto::hexString(Crypto::bytesFromHex(mixed).value()), mixed.toLower());
}

TEST(CryptoMd5, DigestsTheUtf8BytesAsLowerCaseHex) {
    const std::vector<std::pair<QString, QString>> cases{
        {QString(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")},
        {QStringLiteral("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72")},
        {QStringLiteral("The quick brown fox jumps over the lazy dog"),
         QStringLiteral("9e107d9d372bb6826bd81d3542a419d6")},
        {QStringLiteral("\u00e9"), QStringLiteral("66ddcd97cfdeabb2f6fb8a999b4bc76f")},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Crypto::md5Hex(text), digest) << text.toStdString();
    }
}

TEST(CryptoEmail, AcceptsOnlyTextThatIsOneAddressAsAWhole) {
    const std::vector<std::pair<QString, bool>> cases{
        {QStringLiteral("user@example.com"), true},
        {QStringLiteral("first.last+tag@mail.example.co.uk"), true},
        {QStringLiteral("o'brien_{x}@example-mail.org"), true},
        {QStringLiteral("\"john..doe\"@example.com"), true},
        {QStringLiteral("user@[192.168.0.1]"), true},
        {QStringLiteral("User.Name@Example.COM"), true},
        {QString(), false},
        {QStringLiteral("no at sign"), false},
        {QStringLiteral("user@"), false},
        {QStringLiteral("@example.com"), false},
        {QStringLiteral("user@localhost"), false},
        {QStringLiteral("user@-example.com"), false},
        {QStringLiteral("a..b@example.com"), false},
        {QStringLiteral("user@[256.1.1.1]"), false},
        {QStringLiteral("us er@example.com"), false},
        // Regression: an address somewhere inside other text is not an address.
        {QStringLiteral("write to user@example.com today"), false},
        {QStringLiteral(" user@example.com"), false},
        {QStringLiteral("user@example.com\n"), false},
        {QStringLiteral("user@example.com,other@example.com"), false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(Crypto::isValidEmail(text), valid) << text.toStdString();
    }
}

} // namespace
