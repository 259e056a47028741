#include "DocumentReference.h"

#include "Firestore.h"
#include "InvalidPathAnswer.h"

DocumentReference::DocumentReference(Firestore& firestore, std::optional<FirestorePath> path)
    : m_firestore(&firestore), m_path(std::move(path)) {
    if (m_path && !m_path->isDocument())
        m_path.reset();
}

ListenerRegistration DocumentReference::addSnapshotListener(DocumentSnapshotListener listener) const {
    return addSnapshotListener(MetadataChanges::Exclude, std::move(listener));
}

ListenerRegistration DocumentReference::addSnapshotListener(MetadataChanges metadataChanges,
                                                            DocumentSnapshotListener listener) const {
    if (!m_path)
        return InvalidPathAnswer::post([listener](const FirebaseError& error) { listener(std::nullopt, error); });
    return m_firestore->listenToDocument(*m_path, metadataChanges, std::move(listener));
}

void DocumentReference::getDocument(DocumentSnapshotListener completion) const {
    if (!m_path) {
        InvalidPathAnswer::post([completion](const FirebaseError& error) { completion(std::nullopt, error); });
        return;
    }
    m_firestore->getDocument(*m_path, std::move(completion));
}
