#pragma once

#include "DocumentChange.h"
#include "DocumentSnapshot.h"

#include <QList>
#include <QMap>

// The changes between two readings of a collection, told by document id and
// update time: ids that are new are added, ids whose update time (or fields,
// when the time did not move) differ are modified, ids that went are removed.
// Changes come in the order removed, added, modified, each by document id.
class SnapshotDiff {
public:
    using Documents = QMap<QString, DocumentSnapshot>; // by document id

    static QList<DocumentChange> between(const Documents& before, const Documents& after);
    static Documents byId(const QList<DocumentSnapshot>& documents);
};
