#include "SnapshotDiff.h"

QList<DocumentChange> SnapshotDiff::between(const Documents& before, const Documents& after) {
    QList<DocumentChange> removed, added, modified;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            removed.append(DocumentChange(DocumentChange::Type::Removed, it.value()));
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto old = before.constFind(it.key());
        if (old == before.cend()) {
            added.append(DocumentChange(DocumentChange::Type::Added, it.value()));
        } else if (old->updateTime() != it->updateTime() || old->data() != it->data()) {
            modified.append(DocumentChange(DocumentChange::Type::Modified, it.value()));
        }
    }
    return removed + added + modified;
}

SnapshotDiff::Documents SnapshotDiff::byId(const QList<DocumentSnapshot>& documents) {
    Documents result;
    for (const DocumentSnapshot& document : documents)
        result.insert(document.documentID(), document);
    return result;
}
