#include "CollectionReference.h"

#include "Firestore.h"
#include "InvalidPathAnswer.h"

CollectionReference::CollectionReference(Firestore& firestore, std::optional<FirestorePath> path)
    : m_firestore(&firestore), m_path(std::move(path)) {
    if (m_path && !m_path->isCollection())
        m_path.reset();
}

DocumentReference CollectionReference::document(const QString& documentID) const {
    if (!m_path)
        return DocumentReference(*m_firestore, std::nullopt);
    return DocumentReference(*m_firestore, m_path->child(documentID));
}

ListenerRegistration CollectionReference::addSnapshotListener(QuerySnapshotListener listener) const {
    return addSnapshotListener(MetadataChanges::Exclude, std::move(listener));
}

ListenerRegistration CollectionReference::addSnapshotListener(MetadataChanges metadataChanges,
                                                              QuerySnapshotListener listener) const {
    if (!m_path)
        return InvalidPathAnswer::post([listener](const FirebaseError& error) { listener(std::nullopt, error); });
    return m_firestore->listenToCollection(*m_path, metadataChanges, std::move(listener));
}

void CollectionReference::getDocuments(QuerySnapshotListener completion) const {
    if (!m_path) {
        InvalidPathAnswer::post([completion](const FirebaseError& error) { completion(std::nullopt, error); });
        return;
    }
    m_firestore->getCollection(*m_path, std::move(completion));
}
