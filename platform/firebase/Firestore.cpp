#include "Firestore.h"

namespace {

std::optional<FirestorePath> pathOfKind(const QString& text, bool collection) {
    std::optional<FirestorePath> path = FirestorePath::fromString(text);
    if (!path || (collection ? !path->isCollection() : !path->isDocument()))
        return std::nullopt;
    return path;
}

} // namespace

CollectionReference Firestore::collection(const QString& path) {
    return CollectionReference(*this, pathOfKind(path, true));
}

DocumentReference Firestore::document(const QString& path) {
    return DocumentReference(*this, pathOfKind(path, false));
}
