#pragma once

#include <QByteArray>
#include <QString>

// The sending side of the two decryptions, as the back end does it, for
// tests: each gives the base64 text that the application receives.
namespace TestCiphers {

// AES-GCM with `key` and `iv`, no additional data: cipher text followed by
// the 16-byte tag.
QByteArray sealAesGcm(const QByteArray& key, const QByteArray& iv, const QByteArray& plain);

// RSA with PKCS#1 v1.5 padding under the public key in the PEM file.
QByteArray encryptRsa(const QString& publicPemPath, const QByteArray& plain);

} // namespace TestCiphers
