#pragma once

#include "CollectionReference.h"
#include "DocumentReference.h"

// A Firestore database. The application reaches it through collection()
// and document(); implementations (the REST client, the tests' fake) provide
// the four operations below, always answering on the event loop of the
// thread that made the instance, never from inside the call.
class Firestore {
public:
    virtual ~Firestore() = default;

    // References by slash-separated path ("nc_mac", "users/u/vpn_accounts/a").
    CollectionReference collection(const QString& path);
    DocumentReference document(const QString& path);

    // Called through the references with valid paths only.
    virtual ListenerRegistration listenToCollection(const FirestorePath& path, MetadataChanges metadataChanges,
                                                    QuerySnapshotListener listener) = 0;
    virtual ListenerRegistration listenToDocument(const FirestorePath& path, MetadataChanges metadataChanges,
                                                  DocumentSnapshotListener listener) = 0;
    virtual void getCollection(const FirestorePath& path, QuerySnapshotListener completion) = 0;
    virtual void getDocument(const FirestorePath& path, DocumentSnapshotListener completion) = 0;
};
