#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// The keys, salts and initialisation vectors that differ per build.
//
// No value lives in the code: a build compiles in one keys file (JSON object
// of texts), the development or the production one, chosen by the build
// environment. The environment variable HARBORLINEVPN_KEYS_FILE may name
// another keys file, which then replaces the compiled-in one.
//
// A keys file is read once per process and shared by every instance, so a
// fresh instance per use is cheap. A value missing from the file reads as
// empty; each missing value is reported once by name on the "hv.keys" logging
// category. Values are never logged.
class HarborlineVPNKeys {
public:
    // The environment variable that names a keys file to use instead of the
    // compiled-in one.
    static constexpr const char* FileEnvironmentVariable = "HARBORLINEVPN_KEYS_FILE";
    // The compiled-in keys file.
    static constexpr const char* EmbeddedFile = ":/hv/keys/keys.json";

    // The keys of this process: those of the file that activeFilePath() names.
    HarborlineVPNKeys();
    // Keys with the given values, by member name ("loginHeaderSaltMac", ...).
    explicit HarborlineVPNKeys(QHash<QString, QString> values);

    // The keys of the file at `path` (read once per path and process).
    static HarborlineVPNKeys fromFile(const QString& path);
    // The keys in the text of a keys file (not cached); `name` names the
    // file in the log.
    static HarborlineVPNKeys fromData(const QByteArray& text, const QString& name);
    // The file the default constructor reads: $HARBORLINEVPN_KEYS_FILE when it
    // is set and not empty, else the compiled-in file.
    static QString activeFilePath();

    // Salt of the "Token" request header.
    QString loginHeaderSaltMac() const { return value("loginHeaderSaltMac"); }
    // Salt of the token of the signed account-site links.
    QString aPISalt() const { return value("aPISalt"); }
    // Key and IV texts of the back-end domain list's encryption.
    QString domainsPrivateKey() const { return value("domainsPrivateKey"); }
    QString domainsIV() const { return value("domainsIV"); }
    // RSA private key of the VPN password: base64 of its PKCS#1 DER form.
    QString rsaPrivateKey() const { return value("rsaPrivateKey"); }
    // AES-GCM key and IV of the token replies, as hexadecimal text.
    QString aesKey() const { return value("aesKey"); }
    QString aesIV() const { return value("aesIV"); }
    // Project token of the analytics service.
    QString analyticsToken() const { return value("analyticsToken"); }
    // DSN of the error-reporting service.
    QString errorReportingDsn() const { return value("errorReportingDsn"); }
    // Public key that update packages are signed with (Ed25519): base64 of
    // its DER SubjectPublicKeyInfo. Empty while none is known.
    QString updateSigningPublicKey() const { return value("updateSigningPublicKey"); }

    // The names of all members above, in the order of the keys file.
    static const QStringList& memberNames();

private:
    explicit HarborlineVPNKeys(std::shared_ptr<const QHash<QString, QString>> values);
    QString value(const char* name) const;

    std::shared_ptr<const QHash<QString, QString>> m_values;
};
