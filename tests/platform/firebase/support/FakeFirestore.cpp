#include "FakeFirestore.h"

#include <QCoreApplication>

struct FakeFirestore::Listener {
    FirestorePath path;
    MetadataChanges metadataChanges = MetadataChanges::Exclude;
    QuerySnapshotListener onCollection;
    DocumentSnapshotListener onDocument;
    ListenerRegistration registration;
    std::optional<FirebaseError> pendingError;
    bool delivered = false;
    bool lastFromCache = false;
    SnapshotDiff::Documents lastDocuments;
    DocumentSnapshot lastDocument;
};

namespace {

FirestorePath validPath(const QString& text) {
    const std::optional<FirestorePath> path = FirestorePath::fromString(text);
    if (!path)
        qFatal("FakeFirestore: '%s' is not a valid path", qPrintable(text));
    return *path;
}

} // namespace

FakeFirestore::FakeFirestore(QObject* parent)
    : QObject(parent), m_clock(QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC)) {}

FakeFirestore::~FakeFirestore() = default;

void FakeFirestore::setDocument(const QString& path, const QVariantMap& data) {
    const FirestorePath documentPath = validPath(path);
    if (!documentPath.isDocument())
        qFatal("FakeFirestore: '%s' is not a document path", qPrintable(path));
    m_clock = m_clock.addSecs(1);
    m_documents[documentPath] = DocumentSnapshot(documentPath, data, m_clock);
    scheduleDelivery();
}

void FakeFirestore::removeDocument(const QString& path) {
    if (m_documents.erase(validPath(path)) > 0)
        scheduleDelivery();
}

std::optional<DocumentSnapshot> FakeFirestore::storedDocument(const QString& path) const {
    const auto it = m_documents.find(validPath(path));
    if (it == m_documents.end())
        return std::nullopt;
    return it->second;
}

void FakeFirestore::setFromCache(bool fromCache) {
    m_fromCache = fromCache;
    scheduleDelivery();
}

void FakeFirestore::failListeners(const QString& path, const FirebaseError& error) {
    const FirestorePath target = validPath(path);
    for (auto& [id, listener] : m_listeners) {
        if (listener->path == target && listener->registration.isActive())
            listener->pendingError = error;
    }
    scheduleDelivery();
}

void FakeFirestore::failNextRead(const QString& path, const FirebaseError& error) {
    m_readFailures.insert_or_assign(validPath(path), error);
}

int FakeFirestore::activeListenerCount(const QString& path) const {
    const FirestorePath target = validPath(path);
    int count = 0;
    for (const auto& [id, listener] : m_listeners)
        count += listener->path == target && listener->registration.isActive() ? 1 : 0;
    return count;
}

int FakeFirestore::activeListenerCount() const {
    int count = 0;
    for (const auto& [id, listener] : m_listeners)
        count += listener->registration.isActive() ? 1 : 0;
    return count;
}

int FakeFirestore::listenCount(const QString& path) const {
    const auto it = m_listenCounts.find(validPath(path));
    return it == m_listenCounts.end() ? 0 : it->second;
}

int FakeFirestore::readCount(const QString& path) const {
    const auto it = m_readCounts.find(validPath(path));
    return it == m_readCounts.end() ? 0 : it->second;
}

void FakeFirestore::flush() {
    for (int round = 0; round < 1000 && m_posted > 0; ++round)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

ListenerRegistration FakeFirestore::listenToCollection(const FirestorePath& path, MetadataChanges metadataChanges,
                                                       QuerySnapshotListener listener) {
    auto record = std::make_shared<Listener>();
    record->path = path;
    record->metadataChanges = metadataChanges;
    record->onCollection = std::move(listener);
    return addListener(std::move(record));
}

ListenerRegistration FakeFirestore::listenToDocument(const FirestorePath& path, MetadataChanges metadataChanges,
                                                     DocumentSnapshotListener listener) {
    auto record = std::make_shared<Listener>();
    record->path = path;
    record->metadataChanges = metadataChanges;
    record->onDocument = std::move(listener);
    return addListener(std::move(record));
}

void FakeFirestore::getCollection(const FirestorePath& path, QuerySnapshotListener completion) {
    ++m_readCounts[path];
    std::optional<FirebaseError> failure;
    if (const auto it = m_readFailures.find(path); it != m_readFailures.end()) {
        failure = it->second;
        m_readFailures.erase(it);
    }
    post([this, path, failure, completion = std::move(completion)] {
        if (failure) {
            completion(std::nullopt, failure);
            return;
        }
        const SnapshotDiff::Documents documents = documentsOf(path);
        QList<DocumentSnapshot> list;
        QList<DocumentChange> changes;
        for (const DocumentSnapshot& document : documents) {
            list.append(document.withFromCache(m_fromCache));
            changes.append(DocumentChange(DocumentChange::Type::Added, list.last()));
        }
        completion(QuerySnapshot(list, changes, m_fromCache), std::nullopt);
    });
}

void FakeFirestore::getDocument(const FirestorePath& path, DocumentSnapshotListener completion) {
    ++m_readCounts[path];
    std::optional<FirebaseError> failure;
    if (const auto it = m_readFailures.find(path); it != m_readFailures.end()) {
        failure = it->second;
        m_readFailures.erase(it);
    }
    post([this, path, failure, completion = std::move(completion)] {
        if (failure)
            completion(std::nullopt, failure);
        else
            completion(documentAt(path).withFromCache(m_fromCache), std::nullopt);
    });
}

SnapshotDiff::Documents FakeFirestore::documentsOf(const FirestorePath& collection) const {
    SnapshotDiff::Documents documents;
    for (const auto& [path, document] : m_documents) {
        if (path.parent() == collection)
            documents.insert(path.lastSegment(), document);
    }
    return documents;
}

DocumentSnapshot FakeFirestore::documentAt(const FirestorePath& path) const {
    const auto it = m_documents.find(path);
    return it == m_documents.end() ? DocumentSnapshot::missing(path) : it->second;
}

ListenerRegistration FakeFirestore::addListener(std::shared_ptr<Listener> listener) {
    const quint64 id = m_nextListenerId++;
    ++m_listenCounts[listener->path];
    listener->registration = ListenerRegistration([this, id, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.lock())
            m_listeners.erase(id);
    });
    ListenerRegistration registration = listener->registration;
    m_listeners.emplace(id, std::move(listener));
    scheduleDelivery();
    return registration;
}

void FakeFirestore::deliver(Listener& listener) {
    if (listener.pendingError) {
        const FirebaseError error = *listener.pendingError;
        listener.registration.end();
        if (listener.onCollection)
            listener.onCollection(std::nullopt, error);
        else
            listener.onDocument(std::nullopt, error);
        return;
    }
    const bool cacheFlip = listener.delivered && listener.lastFromCache != m_fromCache &&
                           listener.metadataChanges == MetadataChanges::Include;
    if (listener.onCollection) {
        SnapshotDiff::Documents now = documentsOf(listener.path);
        const QList<DocumentChange> changes =
            SnapshotDiff::between(listener.delivered ? listener.lastDocuments : SnapshotDiff::Documents(), now);
        if (listener.delivered && changes.isEmpty() && !cacheFlip)
            return;
        QList<DocumentSnapshot> documents;
        for (const DocumentSnapshot& document : now)
            documents.append(document.withFromCache(m_fromCache));
        QList<DocumentChange> flagged;
        for (const DocumentChange& change : changes)
            flagged.append(DocumentChange(change.type(), change.document().withFromCache(m_fromCache)));
        listener.delivered = true;
        listener.lastFromCache = m_fromCache;
        listener.lastDocuments = std::move(now);
        listener.onCollection(QuerySnapshot(documents, flagged, m_fromCache), std::nullopt);
        return;
    }
    DocumentSnapshot now = documentAt(listener.path);
    if (listener.delivered && now == listener.lastDocument && !cacheFlip)
        return;
    listener.delivered = true;
    listener.lastFromCache = m_fromCache;
    listener.lastDocument = now;
    listener.onDocument(now.withFromCache(m_fromCache), std::nullopt);
}

void FakeFirestore::scheduleDelivery() {
    if (m_deliveryScheduled)
        return;
    m_deliveryScheduled = true;
    post([this] {
        m_deliveryScheduled = false;
        std::vector<std::shared_ptr<Listener>> due;
        for (const auto& [id, listener] : m_listeners)
            due.push_back(listener);
        for (const std::shared_ptr<Listener>& listener : due) {
            if (listener->registration.isActive())
                deliver(*listener);
        }
        // Failed listeners are gone for good.
        std::erase_if(m_listeners, [](const auto& entry) { return !entry.second->registration.isActive(); });
    });
}

void FakeFirestore::post(std::function<void()> fn) {
    ++m_posted;
    QMetaObject::invokeMethod(
        this,
        [this, fn = std::move(fn)] {
            --m_posted;
            fn();
        },
        Qt::QueuedConnection);
}
