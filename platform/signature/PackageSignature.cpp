#include "PackageSignature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {

constexpr int kSignatureLength = 64;

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// The Ed25519 key in `der`; null for anything else.
Key readKey(const QByteArray& der) {
    if (der.isEmpty())
        return nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    const unsigned char* cursor = bytes;
    Key key(d2i_PUBKEY(nullptr, &cursor, der.size()));
    // Trailing bytes after the key make it malformed too.
    if (!key || cursor != bytes + der.size() || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

PackageSignature::Outcome verify(EVP_PKEY* key, const unsigned char* data, qsizetype size,
                                 const QByteArray& signature) {
    if (signature.size() != kSignatureLength)
        return PackageSignature::Outcome::Invalid;
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key) != 1)
        return PackageSignature::Outcome::NoUsableKey;
    const int result =
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                         static_cast<size_t>(signature.size()), data, static_cast<size_t>(size));
    return result == 1 ? PackageSignature::Outcome::Valid : PackageSignature::Outcome::Invalid;
}

} // namespace

PackageSignature::PackageSignature(QByteArray publicKeyDer) : m_publicKey(std::move(publicKeyDer)) {}

PackageSignature PackageSignature::fromBase64(const QString& publicKeyBase64) {
    const auto decoded = QByteArray::fromBase64Encoding(publicKeyBase64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return PackageSignature(decoded ? *decoded : QByteArray());
}

bool PackageSignature::hasUsableKey() const {
    return readKey(m_publicKey) != nullptr;
}

PackageSignature::Outcome PackageSignature::verifyData(const QByteArray& data, const QByteArray& signature) const {
    const Key key = readKey(m_publicKey);
    if (!key)
        return Outcome::NoUsableKey;
    return verify(key.get(), reinterpret_cast<const unsigned char*>(data.constData()), data.size(), signature);
}

PackageSignature::Outcome PackageSignature::verifyFile(const QString& path, const QByteArray& signature) const {
    const Key key = readKey(m_publicKey);
    if (!key)
        return Outcome::NoUsableKey;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::Unreadable;
    // Ed25519 signs the whole message at once: map the file rather than
    // copying it.
    if (file.size() == 0)
        return verify(key.get(), reinterpret_cast<const unsigned char*>(""), 0, signature);
    const uchar* bytes = file.map(0, file.size());
    if (!bytes)
        return Outcome::Unreadable;
    const Outcome outcome = verify(key.get(), bytes, file.size(), signature);
    file.unmap(const_cast<uchar*>(bytes));
    return outcome;
}
