#pragma once

#include "Firestore.h"
#include "SnapshotDiff.h"

#include <QDateTime>
#include <QObject>

#include <map>

// An in-memory Firestore for tests. A test puts, changes and removes
// documents and fails listeners; listeners hear about it on the event loop
// like from the real service (flush() delivers what is due at once). Changes
// made between two deliveries reach a listener as one snapshot.
//
// Update times are made up: each write moves a private clock by one second.
class FakeFirestore : public QObject, public Firestore {
    Q_OBJECT
public:
    explicit FakeFirestore(QObject* parent = nullptr);
    ~FakeFirestore() override;

    // Adds or replaces the document at `path` (a valid document path).
    void setDocument(const QString& path, const QVariantMap& data);
    // Removes it; nothing when there is none.
    void removeDocument(const QString& path);
    // The stored document; none when there is none.
    std::optional<DocumentSnapshot> storedDocument(const QString& path) const;

    // From now on snapshots come "from the cache" (or from the server again).
    // Listeners that include metadata changes hear the flip on its own.
    void setFromCache(bool fromCache);

    // Every active listener on exactly `path` gets `error` and ends.
    void failListeners(const QString& path, const FirebaseError& error);
    // The next read (get) of `path` answers `error`.
    void failNextRead(const QString& path, const FirebaseError& error);

    // Listeners on `path` that are still active.
    int activeListenerCount(const QString& path) const;
    // Active listeners on every path.
    int activeListenerCount() const;
    // Listeners ever started on `path` (removed ones included).
    int listenCount(const QString& path) const;
    // Reads (get) of `path`.
    int readCount(const QString& path) const;

    // Delivers every snapshot, error and read answer that is due.
    void flush();

    ListenerRegistration listenToCollection(const FirestorePath& path, MetadataChanges metadataChanges,
                                            QuerySnapshotListener listener) override;
    ListenerRegistration listenToDocument(const FirestorePath& path, MetadataChanges metadataChanges,
                                          DocumentSnapshotListener listener) override;
    void getCollection(const FirestorePath& path, QuerySnapshotListener completion) override;
    void getDocument(const FirestorePath& path, DocumentSnapshotListener completion) override;

private:
    struct Listener;

    SnapshotDiff::Documents documentsOf(const FirestorePath& collection) const;
    DocumentSnapshot documentAt(const FirestorePath& path) const;
    ListenerRegistration addListener(std::shared_ptr<Listener> listener);
    void deliver(Listener& listener);
    void scheduleDelivery();
    void post(std::function<void()> fn);

    std::map<FirestorePath, DocumentSnapshot> m_documents;
    std::map<quint64, std::shared_ptr<Listener>> m_listeners;
    std::map<FirestorePath, FirebaseError> m_readFailures;
    std::map<FirestorePath, int> m_listenCounts;
    std::map<FirestorePath, int> m_readCounts;
    quint64 m_nextListenerId = 1;
    QDateTime m_clock;
    bool m_fromCache = false;
    bool m_deliveryScheduled = false;
    int m_posted = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
