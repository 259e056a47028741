// Fuzz target for the settings file as read from disk (a damaged or
// hand-edited file). Beyond not crashing: a file that decodes must encode to
// a file that decodes to the same values, or a reload would change settings.
#include "DefaultsFileFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<QVariantMap> values = DefaultsFileFormat::decode(file, &error);
    if (!values) {
        if (error.isEmpty()) {
            std::abort();
        }
        return 0;
    }
    const QByteArray again = DefaultsFileFormat::encode(*values);
    const std::optional<QVariantMap> reloaded = DefaultsFileFormat::decode(again, &error);
    if (!reloaded || DefaultsFileFormat::encode(*reloaded) != again) {
        std::abort();
    }
    return 0;
}
