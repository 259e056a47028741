#pragma once

#include <QByteArray>
#include <QString>

// Checks a downloaded file against its detached signature: Ed25519 over the
// file's exact bytes (64 raw bytes of signature), with a public key given as
// its DER SubjectPublicKeyInfo. Nothing is trusted without a usable key: an
// empty or malformed key, or a key of another algorithm, fails every check.
class PackageSignature {
public:
    enum class Outcome {
        Valid,
        // The signature does not match the file (or is not 64 bytes).
        Invalid,
        // The public key is missing or is not an Ed25519 key.
        NoUsableKey,
        // The file cannot be read.
        Unreadable,
    };

    explicit PackageSignature(QByteArray publicKeyDer);
    // The key as the keys file carries it: base64 of the DER form.
    static PackageSignature fromBase64(const QString& publicKeyBase64);

    bool hasUsableKey() const;

    Outcome verifyData(const QByteArray& data, const QByteArray& signature) const;
    Outcome verifyFile(const QString& path, const QByteArray& signature) const;

private:
    QByteArray m_publicKey;
};
