#pragma once

#include "DocumentChange.h"
#include "DocumentSnapshot.h"
#include "FirebaseError.h"

#include <QList>

#include <functional>
#include <optional>

// The documents of a collection at one moment, ordered by document id, and
// the changes since the listener's previous snapshot (for the first
// snapshot: every document, added).
class QuerySnapshot {
public:
    QuerySnapshot() = default;
    QuerySnapshot(QList<DocumentSnapshot> documents, QList<DocumentChange> changes, bool fromCache);

    const QList<DocumentSnapshot>& documents() const { return m_documents; }
    const QList<DocumentChange>& documentChanges() const { return m_changes; }
    bool isEmpty() const { return m_documents.isEmpty(); }
    qsizetype count() const { return m_documents.size(); }
    // Whether the snapshot came from a local copy rather than from the server.
    bool isFromCache() const { return m_fromCache; }

private:
    QList<DocumentSnapshot> m_documents;
    QList<DocumentChange> m_changes;
    bool m_fromCache = false;
};

// Called with a snapshot, or with an error and no snapshot. Never both.
using QuerySnapshotListener =
    std::function<void(const std::optional<QuerySnapshot>& snapshot, const std::optional<FirebaseError>& error)>;
