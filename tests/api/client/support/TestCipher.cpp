#include "TestCipher.h"

#include "Crypto.h"
#include "HarborlineVPNKeys.h"

#include <openssl/evp.h>

#include <memory>

QString TestCipher::seal(const QString& plainText) {
    const HarborlineVPNKeys keys;
    const QByteArray key = *Crypto::bytesFromHex(keys.aesKey());
    const QByteArray iv = *Crypto::bytesFromHex(keys.aesIV());
    const QByteArray plain = plainText.toUtf8();
    const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_gcm()
                               : key.size() == 24 ? EVP_aes_192_gcm()
                                                  : EVP_aes_256_gcm();

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    QByteArray sealed(plain.size() + 16, '\0');
    int written = 0;
    int finalWritten = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.constData());
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    EVP_EncryptInit_ex(context.get(), cipher, nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()), nullptr);
    EVP_EncryptInit_ex(context.get(), nullptr, nullptr, keyBytes, ivBytes);
    EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten);
    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, 16, out + written + finalWritten);
    sealed.truncate(written + finalWritten + 16);
    return QString::fromLatin1(sealed.toBase64());
}
