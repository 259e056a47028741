#include "Encryption.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcCrypto, "hv.crypto", QtInfoMsg)

constexpr qsizetype kShortKeyBytes = 16;
constexpr qsizetype kLongKeyBytes = 32;
constexpr qsizetype kIvBytes = 16;

} // namespace

std::optional<Encryption> Encryption::create(const QString& key, const QString& iv) {
    QByteArray keyBytes = key.toUtf8();
    if (keyBytes.size() != kShortKeyBytes && keyBytes.size() != kLongKeyBytes) {
        qCWarning(lcCrypto).noquote() << "Error: Failed to set a key.";
        return std::nullopt;
    }
    QByteArray ivBytes = iv.toUtf8();
    if (ivBytes.size() != kIvBytes) {
        qCWarning(lcCrypto).noquote() << "Error: Failed to set an initial vector.";
        return std::nullopt;
    }
    return Encryption(std::move(keyBytes), std::move(ivBytes));
}
