#include "FirebaseConfiguration.h"

#include "NotificationItem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcNotificationFeed, "hv.notificationcenter.feed", QtInfoMsg)

namespace {

std::optional<QJsonValue> jsonValue(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QJsonValue(QJsonValue::Null);
    case QMetaType::Bool:
        return QJsonValue(value.toBool());
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QJsonValue(value.toLongLong());
    case QMetaType::Double:
        // JSON has no words for NaN and the infinities.
        if (!std::isfinite(value.toDouble()))
            return std::nullopt;
        return QJsonValue(value.toDouble());
    case QMetaType::QString:
        return QJsonValue(value.toString());
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& element : value.toList()) {
            const auto converted = jsonValue(element);
            if (!converted)
                return std::nullopt;
            array.append(*converted);
        }
        return QJsonValue(array);
    }
    case QMetaType::QVariantMap: {
        const auto object = FirebaseConfiguration::jsonFields(value.toMap());
        if (!object)
            return std::nullopt;
        return QJsonValue(*object);
    }
    default:
        return std::nullopt;
    }
}

NotificationChangeType changeType(DocumentChange::Type type) {
    switch (type) {
    case DocumentChange::Type::Added:
        return NotificationChangeType::Added;
    case DocumentChange::Type::Modified:
        return NotificationChangeType::Updated;
    case DocumentChange::Type::Removed:
        return NotificationChangeType::Deleted;
    }
    return NotificationChangeType::Updated;
}

} // namespace

FirebaseConfiguration::FirebaseConfiguration(FirestorePath path, std::shared_ptr<Firestore> firestore, Clock& clock)
    : m_path(std::move(path)), m_firestore(std::move(firestore)), m_clock(clock), m_retry(clock) {}

FirebaseConfiguration::~FirebaseConfiguration() {
    stopListening();
}

void FirebaseConfiguration::startListening(Completion completion) {
    m_completion = std::move(completion);
    m_retryDelay = FirstRetryDelay;
    subscribe();
}

void FirebaseConfiguration::stopListening() {
    m_retry.stop();
    m_registration.remove();
    m_completion = nullptr;
}

void FirebaseConfiguration::subscribe() {
    // One listener at a time: the one held before is removed first.
    m_registration.remove();
    if (!m_firestore)
        return;
    std::weak_ptr<bool> alive = m_alive;
    m_registration = CollectionReference(*m_firestore, m_path)
                         .addSnapshotListener([this, alive](const std::optional<QuerySnapshot>& snapshot,
                                                            const std::optional<FirebaseError>& error) {
                             if (alive.expired())
                                 return;
                             if (!snapshot) {
                                 failed(error.value_or(FirebaseError::firestore(FirebaseError::Unknown,
                                                                                QStringLiteral("no snapshot"))));
                                 return;
                             }
                             m_retryDelay = FirstRetryDelay;
                             if (m_completion)
                                 m_completion(batch(*snapshot));
                         });
}

void FirebaseConfiguration::failed(const FirebaseError& error) {
    if (!m_completion)
        return;
    qCInfo(lcNotificationFeed) << "the notification listener failed" << error << "- listening again in"
                               << m_retryDelay.count() << "ms";
    const auto delay = m_retryDelay;
    m_retryDelay = std::min(m_retryDelay * 2, MaxRetryDelay);
    m_retry.start(delay, [this] { subscribe(); });
}

FirebaseConfiguration::Batch FirebaseConfiguration::batch(const QuerySnapshot& snapshot) {
    Batch changes;
    for (const DocumentChange& change : snapshot.documentChanges()) {
        const DocumentSnapshot& document = change.document();
        if (change.type() == DocumentChange::Type::Removed) {
            // A removal needs only the id, whatever the document last held.
            NotificationItem removed;
            removed.id = document.documentID();
            changes.append(DataChangeDTO<NotificationItem>{NotificationChangeType::Deleted, removed});
            continue;
        }
        const auto fields = jsonFields(document.data().value_or(QVariantMap()));
        QString error;
        std::optional<NotificationItem> item;
        if (fields)
            item = JsonDecoder::decodeValue<NotificationItem>(*fields, &error);
        else
            error = QStringLiteral("a field holds a value that is not JSON");
        if (!item) {
            qCInfo(lcNotificationFeed) << "skipping notification" << document.documentID() << ":" << error;
            continue;
        }
        item->id = document.documentID();
        changes.append(DataChangeDTO<NotificationItem>{changeType(change.type()), *item});
    }
    return changes;
}

std::optional<QJsonObject> FirebaseConfiguration::jsonFields(const QVariantMap& fields) {
    QJsonObject object;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const auto value = jsonValue(it.value());
        if (!value)
            return std::nullopt;
        object.insert(it.key(), *value);
    }
    return object;
}
