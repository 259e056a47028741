#include "PackageSignature.h"

#include "HarborlineVPNKeys.h"
#include "PackageSigner.h"

#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Outcome = PackageSignature::Outcome;

const QByteArray kPackage = QByteArrayLiteral("HarborlineVPN 3.5.0 package\n\x00\x01\x02 binary tail");

// An RSA public key: a well-formed key of the wrong algorithm.
QByteArray rsaPublicKeyDer() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{1024});
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    QByteArray result(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    return result;
}

TEST(PackageSignatureTest, OnlyTheSignatureOfTheSameBytesUnderTheSameKeyIsValid) {
    const PackageSigner signer = PackageSigner::generate();
    const PackageSigner stranger = PackageSigner::generate();
    ASSERT_TRUE(signer.isValid());
    const PackageSignature check(signer.publicKeyDer());
    const QByteArray good = signer.sign(kPackage);

    struct Case {
        const char* name;
        QByteArray data;
        QByteArray signature;
        Outcome expected;
    };
    QByteArray flippedSignature = good;
    flippedSignature[10] = static_cast<char>(flippedSignature[10] ^ 0x01);
    QByteArray flippedData = kPackage;
    flippedData[0] = 'h';
    const Case cases[] = {
        {"the package as signed", kPackage, good, Outcome::Valid},
        {"one bit of the signature changed", kPackage, flippedSignature, Outcome::Invalid},
        {"one byte of the package changed", flippedData, good, Outcome::Invalid},
        {"a truncated package", kPackage.left(kPackage.size() - 1), good, Outcome::Invalid},
        {"another key's signature", kPackage, stranger.sign(kPackage), Outcome::Invalid},
        {"an empty signature", kPackage, QByteArray(), Outcome::Invalid},
        {"a signature with a byte too many", kPackage, good + 'x', Outcome::Invalid},
        {"a signature as hex text instead of raw bytes", kPackage, good.toHex(), Outcome::Invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check.verifyData(c.data, c.signature), c.expected) << c.name;
    }
}

TEST(PackageSignatureTest, WithoutAUsableEd25519KeyNothingVerifies) {
    const PackageSigner signer = PackageSigner::generate();
    const QByteArray signature = signer.sign(kPackage);
    QByteArray trailing = signer.publicKeyDer() + QByteArrayLiteral("\x00");

    struct Case {
        const char* name;
        PackageSignature check;
    };
    const Case cases[] = {
        {"no key (the production value until it is known)", PackageSignature::fromBase64(QString())},
        {"base64 that does not decode", PackageSignature::fromBase64(QStringLiteral("not*base64!"))},
        {"the raw 32 key bytes instead of the DER form", PackageSignature(signer.publicKeyDer().right(32))},
        {"a key of another algorithm", PackageSignature(rsaPublicKeyDer())},
        {"a key followed by stray bytes", PackageSignature(trailing)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.check.hasUsableKey()) << c.name;
        EXPECT_EQ(c.check.verifyData(kPackage, signature), Outcome::NoUsableKey) << c.name;
    }
}

TEST(PackageSignatureTest, AFileIsCheckedOverItsWholeContent) {
    const PackageSigner signer = PackageSigner::generate();
    const PackageSignature check =
        PackageSignature::fromBase64(QString::fromLatin1(signer.publicKeyDer().toBase64()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HarborlineVPN.pkg"));
    const auto write = [&](const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };

    write(kPackage);
    EXPECT_EQ(check.verifyFile(path, signer.sign(kPackage)), Outcome::Valid);
    // A package that grew after it was signed (an appended payload).
    write(kPackage + QByteArrayLiteral("#!/bin/sh\n"));
    EXPECT_EQ(check.verifyFile(path, signer.sign(kPackage)), Outcome::Invalid);
    write(QByteArray());
    EXPECT_EQ(check.verifyFile(path, signer.sign(QByteArray())), Outcome::Valid);
    EXPECT_EQ(check.verifyFile(path, signer.sign(kPackage)), Outcome::Invalid);
    EXPECT_EQ(check.verifyFile(dir.filePath(QStringLiteral("missing.pkg")), signer.sign(kPackage)),
              Outcome::Unreadable);
}

// The configure step writes the development pair: its private half signs
// what the local back end serves and the keys file carries the public half.
TEST(PackageSignatureTest, TheDevelopmentKeysFileHoldsThePublicHalfOfTheDevelopmentSigningKey) {
    const PackageSigner development = PackageSigner::development();
    ASSERT_TRUE(development.isValid());
    const PackageSignature check = PackageSignature::fromBase64(
        HarborlineVPNKeys::fromFile(QStringLiteral(HV_EMBEDDED_KEYS_FILE)).updateSigningPublicKey());
    ASSERT_TRUE(check.hasUsableKey());
    EXPECT_EQ(check.verifyData(kPackage, development.sign(kPackage)), Outcome::Valid);
}

} // namespace
