#include "DocumentSnapshot.h"

DocumentSnapshot::DocumentSnapshot(FirestorePath path, QVariantMap data, QDateTime updateTime, bool fromCache)
    : m_path(std::move(path)), m_exists(true), m_data(std::move(data)), m_updateTime(std::move(updateTime)),
      m_fromCache(fromCache) {}

DocumentSnapshot DocumentSnapshot::missing(FirestorePath path, bool fromCache) {
    DocumentSnapshot snapshot;
    snapshot.m_path = std::move(path);
    snapshot.m_fromCache = fromCache;
    return snapshot;
}

std::optional<QVariantMap> DocumentSnapshot::data() const {
    if (!m_exists)
        return std::nullopt;
    return m_data;
}

DocumentSnapshot DocumentSnapshot::withFromCache(bool fromCache) const {
    DocumentSnapshot copy = *this;
    copy.m_fromCache = fromCache;
    return copy;
}
