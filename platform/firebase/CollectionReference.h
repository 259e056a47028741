#pragma once

#include "DocumentReference.h"
#include "FirestorePath.h"
#include "ListenerRegistration.h"
#include "MetadataChanges.h"
#include "QuerySnapshot.h"

class Firestore;

// A collection of a Firestore instance, by path. Cheap to copy; the
// Firestore instance must outlive it. A reference made from a path that is
// not a collection path is invalid: its listeners and reads fail with
// InvalidArgument (asynchronously, like every answer).
class CollectionReference {
public:
    CollectionReference(Firestore& firestore, std::optional<FirestorePath> path);

    bool isValid() const { return m_path.has_value(); }
    // The path; empty when invalid.
    FirestorePath path() const { return m_path.value_or(FirestorePath()); }
    QString collectionID() const { return path().lastSegment(); }

    // The document `documentID` of this collection (invalid when the id is
    // not a single valid segment).
    DocumentReference document(const QString& documentID) const;

    // Listens to the whole collection: the first snapshot lists every
    // document as added, later ones the changes. The callback runs on the
    // event loop until remove(); an error ends the listener.
    ListenerRegistration addSnapshotListener(QuerySnapshotListener listener) const;
    ListenerRegistration addSnapshotListener(MetadataChanges metadataChanges, QuerySnapshotListener listener) const;

    // Reads the collection once.
    void getDocuments(QuerySnapshotListener completion) const;

private:
    Firestore* m_firestore;
    std::optional<FirestorePath> m_path;
};
