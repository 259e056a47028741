#pragma once

#include <QString>

// Why the RSA decryption of a text failed.
class DecryptionError {
public:
    // The codes the error shows, in this order (0 to 5).
    enum Code {
        InvalidKey,       // the build's RSA key does not import
        UnableToDecrypt,  // the decryption failed with an error
        KeyIsNotEncoded,  // the build's RSA key text is not base64
        DataIsNotEncoded, // the cipher text is not base64
        EmptyData,        // the decryption gave nothing and no error
        MalformedData,    // the plain bytes are not UTF-8
    };

    explicit DecryptionError(Code code = UnableToDecrypt, QString detail = {})
        : m_code(code), m_detail(std::move(detail)) {}

    Code code() const { return m_code; }
    // What the cryptographic library said, for InvalidKey and UnableToDecrypt;
    // never key material.
    const QString& detail() const { return m_detail; }
    // The text shown to the user for this error.
    QString description() const;

private:
    Code m_code;
    QString m_detail;
};
