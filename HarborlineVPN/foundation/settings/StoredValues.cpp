#include "StoredValues.h"

#include "SettingsLogging.h"

QVariant StoredValues::nullPlaceholder() {
    return QVariant::fromValue(nullptr);
}

void StoredValues::reportUndecodable(const QString& key, const QString& error) {
    qCDebug(lcSettings) << "stored value under" << key << "does not decode:" << error;
}

void StoredValues::reportSkippedElements(const QString& key, int count) {
    qCDebug(lcSettings) << "skipped" << count << "unreadable element(s) of the list under" << key;
}
