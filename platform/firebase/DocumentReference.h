#pragma once

#include "DocumentSnapshot.h"
#include "FirestorePath.h"
#include "ListenerRegistration.h"
#include "MetadataChanges.h"

class Firestore;

// A document of a Firestore instance, by path. Cheap to copy; the Firestore
// instance must outlive it. A reference made from a path that is not a
// document path is invalid: its listeners and reads fail with
// InvalidArgument (asynchronously, like every answer).
class DocumentReference {
public:
    DocumentReference(Firestore& firestore, std::optional<FirestorePath> path);

    bool isValid() const { return m_path.has_value(); }
    // The path; empty when invalid.
    FirestorePath path() const { return m_path.value_or(FirestorePath()); }
    QString documentID() const { return path().lastSegment(); }

    // Listens to the document: a snapshot now and after each change
    // (a missing document gives a snapshot whose exists() is false). The
    // callback runs on the event loop until remove(); an error ends the
    // listener.
    ListenerRegistration addSnapshotListener(DocumentSnapshotListener listener) const;
    ListenerRegistration addSnapshotListener(MetadataChanges metadataChanges, DocumentSnapshotListener listener) const;

    // Reads the document once.
    void getDocument(DocumentSnapshotListener completion) const;

private:
    Firestore* m_firestore;
    std::optional<FirestorePath> m_path;
};
