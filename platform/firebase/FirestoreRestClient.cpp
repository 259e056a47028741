#include "FirestoreRestClient.h"

#include "FirebaseLogging.h"
#include "FirestoreValueCodec.h"

#include <QJsonArray>
#include <QSet>
#include <QMetaObject>
#include <QUrlQuery>

struct FirestoreRestClient::Listener {
    quint64 id = 0;
    FirestorePath path;
    QuerySnapshotListener onCollection;
    DocumentSnapshotListener onDocument;
    ListenerRegistration registration;
    bool delivered = false;
    SnapshotDiff::Documents lastDocuments;
    DocumentSnapshot lastDocument;
    Clock::TimerId timer = 0;
    bool queued = false;
    bool inFlight = false;
    std::chrono::milliseconds retryDelay = FirstRetryDelay;
};

// What the pages of one collection reading gathered so far.
struct FirestoreRestClient::Listing {
    SnapshotDiff::Documents documents;
    QSet<QString> pageTokens;
    // The bytes of the pages read so far.
    qint64 bytes = 0;
};

FirestoreRestClient::FirestoreRestClient(FirebaseOptions options, FirebaseAuth& auth, QNetworkAccessManager& network,
                                         QSslConfiguration ssl, Clock& clock, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_auth(auth), m_http(network, std::move(ssl)),
      m_clock(clock) {
    connect(&m_auth, &FirebaseAuth::authStateChanged, this, &FirestoreRestClient::authStateChanged);
}

FirestoreRestClient::~FirestoreRestClient() {
    m_alive.reset();
    // No answer may reach the half-destroyed client.
    m_http.abandonAll();
    for (auto& [id, listener] : m_listeners) {
        if (listener->timer != 0)
            m_clock.cancel(listener->timer);
    }
}

ListenerRegistration FirestoreRestClient::listenToCollection(const FirestorePath& path, MetadataChanges,
                                                             QuerySnapshotListener listener) {
    auto record = std::make_shared<Listener>();
    record->path = path;
    record->onCollection = std::move(listener);
    return add(std::move(record));
}

ListenerRegistration FirestoreRestClient::listenToDocument(const FirestorePath& path, MetadataChanges,
                                                           DocumentSnapshotListener listener) {
    auto record = std::make_shared<Listener>();
    record->path = path;
    record->onDocument = std::move(listener);
    return add(std::move(record));
}

ListenerRegistration FirestoreRestClient::add(std::shared_ptr<Listener> listener) {
    const quint64 id = m_nextId++;
    listener->id = id;
    listener->registration = ListenerRegistration([this, id, alive = std::weak_ptr<int>(m_alive)] {
        if (!alive.lock())
            return;
        const auto it = m_listeners.find(id);
        if (it == m_listeners.end())
            return;
        if (it->second->timer != 0)
            m_clock.cancel(it->second->timer);
        m_listeners.erase(it);
    });
    ListenerRegistration registration = listener->registration;
    Listener& record = *listener;
    m_listeners.emplace(id, std::move(listener));
    if (m_auth.currentUser())
        schedule(record, std::chrono::milliseconds(0));
    return registration;
}

int FirestoreRestClient::pollingListenerCount() const {
    int count = 0;
    for (const auto& [id, listener] : m_listeners)
        count += listener->inFlight || listener->queued || listener->timer != 0 ? 1 : 0;
    return count;
}

void FirestoreRestClient::schedule(Listener& listener, std::chrono::milliseconds delay) {
    if (listener.timer != 0)
        m_clock.cancel(listener.timer);
    listener.timer = 0;
    const quint64 id = listener.id;
    if (delay.count() == 0) {
        listener.queued = true;
        QMetaObject::invokeMethod(this, [this, id] { poll(id); }, Qt::QueuedConnection);
        return;
    }
    listener.timer = m_clock.schedule(delay, [this, id, alive = std::weak_ptr<int>(m_alive)] {
        if (!alive.lock())
            return;
        // Timers may fire on the clock's thread; the reading runs on ours.
        QMetaObject::invokeMethod(this, [this, id] { poll(id); }, Qt::QueuedConnection);
    });
}

void FirestoreRestClient::poll(quint64 id) {
    const auto it = m_listeners.find(id);
    if (it == m_listeners.end())
        return;
    Listener& listener = *it->second;
    listener.timer = 0;
    listener.queued = false;
    if (listener.inFlight || !m_auth.currentUser())
        return;
    listener.inFlight = true;
    const quint64 generation = m_generation;
    if (listener.onCollection) {
        readCollection(listener.path, [this, id, generation](const std::optional<SnapshotDiff::Documents>& documents,
                                                             const std::optional<FirebaseError>& error) {
            finishPoll(id, generation, documents, std::nullopt, error);
        });
    } else {
        readDocument(listener.path, [this, id, generation](const std::optional<DocumentSnapshot>& document,
                                                           const std::optional<FirebaseError>& error) {
            finishPoll(id, generation, std::nullopt, document, error);
        });
    }
}

void FirestoreRestClient::finishPoll(quint64 id, quint64 generation, std::optional<SnapshotDiff::Documents> documents,
                                     std::optional<DocumentSnapshot> document,
                                     const std::optional<FirebaseError>& error) {
    const auto it = m_listeners.find(id);
    if (it == m_listeners.end() || generation != m_generation)
        return; // removed, or the user changed meanwhile (authStateChanged() restarted it)
    std::shared_ptr<Listener> listener = it->second;
    listener->inFlight = false;
    if (error) {
        if (error->isTransient() && m_auth.currentUser()) {
            qCInfo(lcFirebase) << "reading" << listener->path.segments().value(0) << "failed, trying again in"
                               << listener->retryDelay.count() << "ms:" << *error;
            schedule(*listener, listener->retryDelay);
            listener->retryDelay = std::min<std::chrono::milliseconds>(listener->retryDelay * 2, MaxRetryDelay);
            return;
        }
        if (!m_auth.currentUser())
            return; // signed out meanwhile; the next sign-in resumes it
        qCWarning(lcFirebase) << "a listener on" << listener->path.segments().value(0) << "ended:" << *error;
        listener->registration.end();
        m_listeners.erase(it);
        if (listener->onCollection)
            listener->onCollection(std::nullopt, error);
        else
            listener->onDocument(std::nullopt, error);
        return;
    }
    listener->retryDelay = FirstRetryDelay;
    schedule(*listener, PollInterval);
    if (listener->onCollection) {
        const QList<DocumentChange> changes =
            SnapshotDiff::between(listener->delivered ? listener->lastDocuments : SnapshotDiff::Documents(), *documents);
        if (listener->delivered && changes.isEmpty())
            return;
        listener->delivered = true;
        listener->lastDocuments = *documents;
        listener->onCollection(QuerySnapshot(documents->values(), changes, false), std::nullopt);
        return;
    }
    if (listener->delivered && *document == listener->lastDocument)
        return;
    listener->delivered = true;
    listener->lastDocument = *document;
    listener->onDocument(document, std::nullopt);
}

void FirestoreRestClient::authStateChanged() {
    ++m_generation;
    const bool signedIn = m_auth.currentUser().has_value();
    for (auto& [id, listener] : m_listeners) {
        listener->inFlight = false;
        listener->queued = false;
        listener->retryDelay = FirstRetryDelay;
        if (listener->timer != 0) {
            m_clock.cancel(listener->timer);
            listener->timer = 0;
        }
        if (signedIn)
            schedule(*listener, std::chrono::milliseconds(0));
    }
}

void FirestoreRestClient::getCollection(const FirestorePath& path, QuerySnapshotListener completion) {
    readCollection(path, [completion = std::move(completion)](const std::optional<SnapshotDiff::Documents>& documents,
                                                              const std::optional<FirebaseError>& error) {
        if (error) {
            completion(std::nullopt, error);
            return;
        }
        QList<DocumentChange> added;
        for (const DocumentSnapshot& document : *documents)
            added.append(DocumentChange(DocumentChange::Type::Added, document));
        completion(QuerySnapshot(documents->values(), added, false), std::nullopt);
    });
}

void FirestoreRestClient::getDocument(const FirestorePath& path, DocumentSnapshotListener completion) {
    readDocument(path, std::move(completion));
}

void FirestoreRestClient::withIdToken(
    bool forceRefresh, std::function<void(const std::optional<QString>&, const std::optional<FirebaseError>&)> next) {
    if (!m_options.isComplete()) {
        QMetaObject::invokeMethod(
            this,
            [next] {
                next(std::nullopt, FirebaseError::firestore(FirebaseError::PermissionDenied,
                                                            QStringLiteral("no Firebase project")));
            },
            Qt::QueuedConnection);
        return;
    }
    // The token may come after this client is gone (the waiting callers of
    // a refresh outlive it): then nothing more happens.
    m_auth.getIdToken(forceRefresh, [next, alive = std::weak_ptr<int>(m_alive)](const std::optional<QString>& token,
                                                                              const std::optional<FirebaseError>& error) {
        if (!alive.lock())
            return;
        if (error) {
            const bool transient = error->isTransient();
            next(std::nullopt, FirebaseError::firestore(transient ? FirebaseError::Unavailable
                                                                  : FirebaseError::Unauthenticated,
                                                        error->description()));
            return;
        }
        next(token, std::nullopt);
    });
}

void FirestoreRestClient::readCollection(const FirestorePath& path, CollectionResult completion) {
    readPage(path, QString(), 0, false, std::make_shared<Listing>(), std::move(completion));
}

void FirestoreRestClient::readPage(const FirestorePath& path, const QString& pageToken, int page, bool refreshed,
                                   std::shared_ptr<Listing> listing, CollectionResult completion) {
    withIdToken(refreshed, [this, path, pageToken, page, refreshed, listing,
                            completion](const std::optional<QString>& token, const std::optional<FirebaseError>& error) {
        if (error) {
            completion(std::nullopt, error);
            return;
        }
        QUrl url = m_options.documentsUrl(path.segments());
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("pageSize"), QString::number(PageSize));
        if (!pageToken.isEmpty())
            query.addQueryItem(QStringLiteral("pageToken"), QString::fromLatin1(QUrl::toPercentEncoding(pageToken)));
        url.setQuery(query);
        // The whole reading shares one byte budget: each page may take what
        // the pages before it left.
        const qint64 budget = MaxReadingBytes - listing->bytes;
        m_http.get(url, *token, this, [=, this](const FirebaseHttp::Reply& reply) {
            if (reply.status == 401 && !refreshed) {
                readPage(path, pageToken, page, true, listing, completion);
                return;
            }
            if (reply.oversized && page > 0) {
                completion(std::nullopt,
                           FirebaseError::firestore(FirebaseError::OutOfRange,
                                                    QStringLiteral("the listing is larger than %1 bytes")
                                                        .arg(MaxReadingBytes)));
                return;
            }
            if (reply.status != 200) {
                completion(std::nullopt, errorOf(reply));
                return;
            }
            listing->bytes += reply.bytes;
            const QJsonValue documents = reply.body.value(QStringLiteral("documents"));
            if (reply.malformed || (!documents.isUndefined() && !documents.isArray()) ||
                documents.toArray().size() > PageSize) {
                completion(std::nullopt, FirebaseError::firestore(FirebaseError::DataLoss,
                                                                  QStringLiteral("the listing is not readable")));
                return;
            }
            const QJsonArray items = documents.toArray();
            for (qsizetype i = 0; i < items.size(); ++i) {
                std::optional<DocumentSnapshot> document =
                    FirestoreValueCodec::decodeDocument(items.at(i).toObject(), documentsRoot());
                if (!document || document->path().parent() != path) {
                    qCWarning(lcFirebase) << "listed document" << i << "of page" << page << "in"
                                          << path.segments().value(0) << "does not read; left out";
                    continue;
                }
                listing->documents.insert(document->documentID(), *document);
            }
            const QString next = reply.body.value(QStringLiteral("nextPageToken")).toString();
            if (next.isEmpty()) {
                completion(listing->documents, std::nullopt);
            } else if (page + 1 >= MaxPages) {
                completion(std::nullopt, FirebaseError::firestore(FirebaseError::OutOfRange,
                                                                  QStringLiteral("the collection has too many pages")));
            } else if (next == pageToken || listing->pageTokens.contains(next)) {
                completion(std::nullopt, FirebaseError::firestore(FirebaseError::DataLoss,
                                                                  QStringLiteral("the listing repeats a page")));
            } else {
                listing->pageTokens.insert(next);
                readPage(path, next, page + 1, false, listing, completion);
            }
        }, budget);
    });
}

void FirestoreRestClient::readDocument(const FirestorePath& path, DocumentResult completion) {
    readDocumentOnce(path, false, std::move(completion));
}

void FirestoreRestClient::readDocumentOnce(const FirestorePath& path, bool refreshed, DocumentResult completion) {
    withIdToken(refreshed, [=, this](const std::optional<QString>& token, const std::optional<FirebaseError>& error) {
        if (error) {
            completion(std::nullopt, error);
            return;
        }
        m_http.get(m_options.documentsUrl(path.segments()), *token, this, [=, this](const FirebaseHttp::Reply& reply) {
            if (reply.status == 401 && !refreshed) {
                readDocumentOnce(path, true, completion);
                return;
            }
            if (reply.status == 404) {
                completion(DocumentSnapshot::missing(path), std::nullopt);
                return;
            }
            if (reply.status != 200) {
                completion(std::nullopt, errorOf(reply));
                return;
            }
            std::optional<DocumentSnapshot> document = FirestoreValueCodec::decodeDocument(reply.body, documentsRoot());
            if (!document || document->path() != path) {
                completion(std::nullopt, FirebaseError::firestore(FirebaseError::DataLoss,
                                                                  QStringLiteral("the document is not readable")));
                return;
            }
            completion(document, std::nullopt);
        });
    });
}

QString FirestoreRestClient::documentsRoot() const {
    return QStringLiteral("projects/") + m_options.projectId() + QStringLiteral("/databases/(default)/documents");
}

FirebaseError FirestoreRestClient::errorOf(const FirebaseHttp::Reply& reply) {
    if (reply.oversized)
        return FirebaseError::firestore(FirebaseError::OutOfRange, reply.failure);
    const QString status = FirebaseHttp::errorStatus(reply.body);
    const QString description =
        reply.status == 0 ? reply.failure : QStringLiteral("HTTP %1 %2").arg(reply.status).arg(status);
    switch (reply.status) {
    case 0:
    case 500:
    case 502:
    case 503:
    case 504:
        return FirebaseError::firestore(FirebaseError::Unavailable, description);
    case 400:
        return FirebaseError::firestore(FirebaseError::InvalidArgument, description);
    case 401:
        return FirebaseError::firestore(FirebaseError::Unauthenticated, description);
    case 403:
        return FirebaseError::firestore(FirebaseError::PermissionDenied, description);
    case 404:
        return FirebaseError::firestore(FirebaseError::NotFound, description);
    case 408:
        return FirebaseError::firestore(FirebaseError::DeadlineExceeded, description);
    case 429:
        return FirebaseError::firestore(FirebaseError::ResourceExhausted, description);
    default:
        return FirebaseError::firestore(FirebaseError::Unknown, description);
    }
}
