#include "AppSupport.h"

#include "CoreDataService.h"

#include <cstdlib>

QString AppSupport::appSupportDirectory() {
    return CoreDataService::defaultStoreFolder();
}

qint64 AppSupport::weekOfMonth(const QDateTime& date, const QDateTime& now) {
    const qint64 seconds = std::llabs(now.secsTo(date));
    return seconds / (7 * 24 * 3600);
}
