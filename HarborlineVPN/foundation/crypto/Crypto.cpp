#include "Crypto.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

struct EvpPkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct EvpPkeyCtxFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct EvpCipherCtxFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyFree>;
using EvpPkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, EvpPkeyCtxFree>;
using EvpCipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, EvpCipherCtxFree>;

constexpr int kGcmTagBytes = 16;

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// Standard base64: only the base64 alphabet, padded to a multiple of four,
// no white space or line breaks.
std::optional<QByteArray> decodeBase64(const QString& text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    for (const QChar character : text) {
        if (character.unicode() > 0x7f) {
            return std::nullopt;
        }
    }
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

std::optional<QString> decodeUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The oldest error of this thread's OpenSSL error queue as text ("nil" when
// there is none); the queue is emptied.
QString takeOpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return QStringLiteral("nil");
    }
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

// The value of one hex digit, or -1.
int hexDigitValue(QChar character) {
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9') {
        return code - u'0';
    }
    if (code >= u'a' && code <= u'f') {
        return code - u'a' + 10;
    }
    if (code >= u'A' && code <= u'F') {
        return code - u'A' + 10;
    }
    return -1;
}

const EVP_CIPHER* gcmCipherForKey(qsizetype keyBytes) {
    switch (keyBytes) {
    case 16:
        return EVP_aes_128_gcm();
    case 24:
        return EVP_aes_192_gcm();
    case 32:
        return EVP_aes_256_gcm();
    default:
        return nullptr;
    }
}

std::optional<QString> fail(DecryptionError* error, DecryptionError::Code code, QString detail = {}) {
    if (error != nullptr) {
        *error = DecryptionError(code, std::move(detail));
    }
    return std::nullopt;
}

} // namespace

Crypto::Crypto(HarborlineVPNKeys keys) : m_keys(std::move(keys)) {}

std::optional<QString> Crypto::rsaDecrypt(const QString& base64, DecryptionError* error) const {
    const auto cipher = decodeBase64(base64);
    if (!cipher) {
        return fail(error, DecryptionError::DataIsNotEncoded);
    }
    const auto keyBytes = decodeBase64(m_keys.rsaPrivateKey());
    if (!keyBytes) {
        return fail(error, DecryptionError::KeyIsNotEncoded);
    }

    ERR_clear_error();
    const unsigned char* keyCursor = bytesOf(*keyBytes);
    const EvpPkeyPtr key(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &keyCursor, keyBytes->size()));
    if (!key) {
        return fail(error, DecryptionError::InvalidKey, takeOpenSslError());
    }

    const EvpPkeyCtxPtr context(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    size_t plainSize = 0;
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_decrypt(context.get(), nullptr, &plainSize, bytesOf(*cipher), cipher->size()) <= 0) {
        return fail(error, DecryptionError::UnableToDecrypt, takeOpenSslError());
    }
    QByteArray plain(static_cast<qsizetype>(plainSize), Qt::Uninitialized);
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &plainSize,
                         bytesOf(*cipher), cipher->size()) <= 0) {
        return fail(error, DecryptionError::UnableToDecrypt, takeOpenSslError());
    }
    plain.truncate(static_cast<qsizetype>(plainSize));
    if (plain.isEmpty()) {
        return fail(error, DecryptionError::EmptyData);
    }

    auto text = decodeUtf8(plain);
    if (!text) {
        return fail(error, DecryptionError::MalformedData);
    }
    return text;
}

std::optional<QString> Crypto::aesGcmDecrypt(const QString& base64) const {
    const auto key = bytesFromHex(m_keys.aesKey());
    const auto iv = bytesFromHex(m_keys.aesIV());
    if (!key || !iv || iv->isEmpty()) {
        return std::nullopt;
    }
    const EVP_CIPHER* algorithm = gcmCipherForKey(key->size());
    if (algorithm == nullptr) {
        return std::nullopt;
    }
    const auto sealed = decodeBase64(base64);
    if (!sealed || sealed->size() < kGcmTagBytes) {
        return std::nullopt;
    }
    const QByteArray encrypted = sealed->first(sealed->size() - kGcmTagBytes);
    QByteArray tag = sealed->last(kGcmTagBytes);

    ERR_clear_error();
    const EvpCipherCtxPtr context(EVP_CIPHER_CTX_new());
    QByteArray plain(encrypted.size(), Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    const bool opened =
        context && EVP_DecryptInit_ex(context.get(), algorithm, nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv->size()), nullptr) ==
            1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytesOf(*key), bytesOf(*iv)) == 1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                          bytesOf(encrypted), static_cast<int>(encrypted.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagBytes, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + written,
                            &finalWritten) == 1;
    ERR_clear_error();
    if (!opened) {
        return std::nullopt;
    }
    plain.truncate(written + finalWritten);
    return decodeUtf8(plain);
}

QString Crypto::md5Hex(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int digestSize = 0;
    if (EVP_Digest(bytes.constData(), static_cast<size_t>(bytes.size()), digest, &digestSize, EVP_md5(),
                   nullptr) != 1) {
        // A library set up without MD5 (FIPS mode): Qt's own digest gives the
        // same bytes.
        ERR_clear_error();
        return hexString(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    }
    return hexString(QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(digestSize)));
}

std::optional<QByteArray> Crypto::bytesFromHex(const QString& hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype index = 0; index < hex.size(); index += 2) {
        const int high = hexDigitValue(hex.at(index));
        const int low = hexDigitValue(hex.at(index + 1));
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

QString Crypto::hexString(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

bool Crypto::isValidEmail(const QString& text) {
    // An RFC 5322 address: a dot-atom or quoted local part, then a domain name
    // or a bracketed IPv4 or general address literal.
    static const QString pattern = QStringLiteral(
        R"re((?:[a-z0-9!#$%\&'*+/=?\^_`{|}~-]+(?:\.[a-z0-9!#$%\&'*+/=?\^_`{|}~-]+)*|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*")@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))re");
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    return expression.match(text).hasMatch();
}
