#pragma once

#include "Clock.h"
#include "FirebaseAuth.h"
#include "FirebaseHttp.h"
#include "FirebaseOptions.h"
#include "Firestore.h"
#include "SnapshotDiff.h"

#include <QObject>

#include <map>
#include <memory>

// Firestore over its REST interface. Reads are single GETs (a collection is
// listed page by page); snapshot listeners poll: a listener reads its
// collection or document at once, then every PollInterval, and reports what
// changed since its last reading, told apart by the documents' update times.
//
// Polling runs only while a listener is registered and FirebaseAuth has a
// signed-in user; signing out pauses every listener and the next sign-in
// resumes them. A transient failure (no network, the service busy or down)
// is tried again after a growing delay without bothering the listener; any
// other failure ends the listener with an error, as Firestore does. An
// expired ID token is refreshed once per reading.
//
// A listed document that does not read is left out (and logged); a page
// with more documents than asked for, a page token that comes again, more
// than MaxPages pages, an answer that is not readable or one over
// FirebaseHttp's byte cap, or pages that add up to more than
// MaxReadingBytes fail the reading. Those failures come again on every
// reading, so they are not transient: they end the listener, and the
// application listens again with its next sign-in or account switch.
//
// Snapshots never come from a cache here: the flag is always false.
class FirestoreRestClient : public QObject, public Firestore {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds PollInterval{30};
    static constexpr std::chrono::seconds FirstRetryDelay{2};
    static constexpr std::chrono::seconds MaxRetryDelay{300};
    static constexpr int PageSize = 300;
    static constexpr int MaxPages = 100;
    // The bytes one reading (all its pages) may take: the same as one
    // answer may. The collections read here are a few dozen small documents
    // (notifications, error texts), kilobytes in all, so this is far above
    // what they need while keeping what one reading holds (its pages and
    // the documents made of them) to tens of MiB at worst.
    static constexpr qint64 MaxReadingBytes = FirebaseHttp::MaxReplyBytes;

    FirestoreRestClient(FirebaseOptions options, FirebaseAuth& auth, QNetworkAccessManager& network,
                        QSslConfiguration ssl, Clock& clock = Clock::defaultClock(), QObject* parent = nullptr);
    ~FirestoreRestClient() override;

    ListenerRegistration listenToCollection(const FirestorePath& path, MetadataChanges metadataChanges,
                                            QuerySnapshotListener listener) override;
    ListenerRegistration listenToDocument(const FirestorePath& path, MetadataChanges metadataChanges,
                                          DocumentSnapshotListener listener) override;
    void getCollection(const FirestorePath& path, QuerySnapshotListener completion) override;
    void getDocument(const FirestorePath& path, DocumentSnapshotListener completion) override;

    // Listeners still registered.
    int activeListenerCount() const { return int(m_listeners.size()); }
    // Listeners with a reading under way or a timer set.
    int pollingListenerCount() const;

    // The error of a failed REST answer.
    static FirebaseError errorOf(const FirebaseHttp::Reply& reply);

private:
    struct Listener;
    using CollectionResult =
        std::function<void(const std::optional<SnapshotDiff::Documents>&, const std::optional<FirebaseError>&)>;
    using DocumentResult =
        std::function<void(const std::optional<DocumentSnapshot>&, const std::optional<FirebaseError>&)>;

    ListenerRegistration add(std::shared_ptr<Listener> listener);
    void schedule(Listener& listener, std::chrono::milliseconds delay);
    void poll(quint64 id);
    void finishPoll(quint64 id, quint64 generation, std::optional<SnapshotDiff::Documents> documents,
                    std::optional<DocumentSnapshot> document, const std::optional<FirebaseError>& error);
    void authStateChanged();

    void readCollection(const FirestorePath& path, CollectionResult completion);
    void readDocument(const FirestorePath& path, DocumentResult completion);
    void readDocumentOnce(const FirestorePath& path, bool refreshed, DocumentResult completion);
    struct Listing;
    void readPage(const FirestorePath& path, const QString& pageToken, int page, bool refreshed,
                  std::shared_ptr<Listing> listing, CollectionResult completion);
    void withIdToken(bool forceRefresh, std::function<void(const std::optional<QString>&,
                                                           const std::optional<FirebaseError>&)> next);
    QString documentsRoot() const;

    FirebaseOptions m_options;
    FirebaseAuth& m_auth;
    FirebaseHttp m_http;
    Clock& m_clock;
    std::map<quint64, std::shared_ptr<Listener>> m_listeners;
    quint64 m_nextId = 1;
    // Bumped when the signed-in user changes: readings begun before are dropped.
    quint64 m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
