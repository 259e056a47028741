#include "TestCiphers.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <stdexcept>

namespace TestCiphers {

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

} // namespace

QByteArray sealAesGcm(const QByteArray& key, const QByteArray& iv, const QByteArray& plain) {
    const EVP_CIPHER* cipher = key.size() == 32 ? EVP_aes_256_gcm() : EVP_aes_128_gcm();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    QByteArray sealed(plain.size() + 16, '\0');
    int written = 0;
    int finalWritten = 0;
    require(EVP_EncryptInit_ex(context.get(), cipher, nullptr, nullptr, nullptr) == 1, "init");
    require(
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()), nullptr) == 1,
        "iv length");
    require(EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(iv)) == 1, "key");
    require(EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(sealed.data()), &written,
                              bytesOf(plain), static_cast<int>(plain.size())) == 1,
            "update");
    require(EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(sealed.data()) + written,
                                &finalWritten) == 1,
            "final");
    require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, 16,
                                sealed.data() + written + finalWritten) == 1,
            "tag");
    return sealed.toBase64();
}

QByteArray encryptRsa(const QString& publicPemPath, const QByteArray& plain) {
    QFile file(publicPemPath);
    require(file.open(QIODevice::ReadOnly), "public key file");
    const QByteArray pem = file.readAll();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    require(key != nullptr, "public key");
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr), &EVP_PKEY_CTX_free);
    size_t size = 0;
    require(EVP_PKEY_encrypt_init(context.get()) == 1, "encrypt init");
    require(EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1, "padding");
    require(EVP_PKEY_encrypt(context.get(), nullptr, &size, bytesOf(plain), plain.size()) == 1, "size");
    QByteArray cipher(static_cast<qsizetype>(size), '\0');
    require(EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(cipher.data()), &size,
                             bytesOf(plain), plain.size()) == 1,
            "encrypt");
    cipher.truncate(static_cast<qsizetype>(size));
    return cipher.toBase64();
}

} // namespace TestCiphers
