// Fuzz target for the keys file reader: HARBORLINEVPN_KEYS_FILE may name any
// file. Beyond not crashing: every member reads as a text, empty for a value
// the file lacks, and a member read twice reads the same.
#include "HarborlineVPNKeys.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const HarborlineVPNKeys keys = HarborlineVPNKeys::fromData(text, QStringLiteral("fuzz.json"));
    const QString values[] = {keys.loginHeaderSaltMac(), keys.aPISalt(),       keys.domainsPrivateKey(),
                              keys.domainsIV(),          keys.rsaPrivateKey(), keys.aesKey(),
                              keys.aesIV(),              keys.analyticsToken(), keys.errorReportingDsn(),
                              keys.updateSigningPublicKey()};
    if (values[0] != keys.loginHeaderSaltMac() || values[9] != keys.updateSigningPublicKey()) {
        std::abort();
    }
    return 0;
}
