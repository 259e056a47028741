#pragma once

#include "DecryptionError.h"
#include "HarborlineVPNKeys.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Stateless decryption, digest and encoding helpers.
//
// The two decryptions use the keys of the build (HarborlineVPNKeys): the RSA
// private key of the VPN password, and the AES-GCM key and IV of the token
// replies. Every operation may run on any thread; a failure gives none (with
// a DecryptionError for RSA) and never stops the process.
class Crypto {
public:
    explicit Crypto(HarborlineVPNKeys keys = HarborlineVPNKeys());

    // Decrypts standard base64 of RSA cipher text (PKCS#1 v1.5 padding) with
    // the build's private key and returns the UTF-8 plain text. On failure
    // gives none and, when `error` is given, stores why there.
    std::optional<QString> rsaDecrypt(const QString& base64, DecryptionError* error = nullptr) const;

    // Decrypts standard base64 of AES-GCM cipher text whose last 16 bytes are
    // the authentication tag (no additional data, no padding) with the
    // build's key and IV, and returns the UTF-8 plain text. Gives none for
    // text that is not base64, a wrong tag, a key or IV that does not parse,
    // and plain bytes that are not UTF-8.
    std::optional<QString> aesGcmDecrypt(const QString& base64) const;

    // The MD5 digest of the text's UTF-8 bytes: 32 lower-case hex digits.
    static QString md5Hex(const QString& text);

    // The bytes that a text of hex digit pairs (0-9, a-f, A-F) spells, first
    // digit high. None for an odd length or any other character; an empty
    // text gives no bytes.
    static std::optional<QByteArray> bytesFromHex(const QString& hex);

    // Two lower-case hex digits per byte, no separator.
    static QString hexString(const QByteArray& bytes);

    // Whether the whole text is one e-mail address (letters in any case).
    static bool isValidEmail(const QString& text);

private:
    HarborlineVPNKeys m_keys;
};
