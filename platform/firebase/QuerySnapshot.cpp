#include "QuerySnapshot.h"

QuerySnapshot::QuerySnapshot(QList<DocumentSnapshot> documents, QList<DocumentChange> changes, bool fromCache)
    : m_documents(std::move(documents)), m_changes(std::move(changes)), m_fromCache(fromCache) {}
