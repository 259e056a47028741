#pragma once

#include "FirebaseError.h"
#include "FirestorePath.h"

#include <QDateTime>
#include <QVariantMap>

#include <functional>
#include <optional>

// One document as read at one moment: its path, whether it exists, its
// fields and the time of its last change on the server.
//
// Field values keep their Firestore kind: null is a null QVariant
// (std::nullptr_t), booleans bool, integers qint64, doubles double,
// timestamps QDateTime (UTC), strings QString, bytes QByteArray, references
// the referenced path as a FirestorePath, geo points a QVariantMap with
// "latitude" and "longitude", arrays QVariantList and maps QVariantMap. A
// timestamp is therefore told apart from a string by its type.
class DocumentSnapshot {
public:
    DocumentSnapshot() = default;
    // A document that exists, with its fields.
    DocumentSnapshot(FirestorePath path, QVariantMap data, QDateTime updateTime, bool fromCache = false);
    // A document that does not exist (yet) at `path`.
    static DocumentSnapshot missing(FirestorePath path, bool fromCache = false);

    const FirestorePath& path() const { return m_path; }
    // The last path segment.
    QString documentID() const { return m_path.lastSegment(); }
    bool exists() const { return m_exists; }
    // The fields; none when the document does not exist.
    std::optional<QVariantMap> data() const;
    // One field; an invalid QVariant when absent or when the document does not exist.
    QVariant value(const QString& field) const { return m_data.value(field); }
    // When the server last changed the document; invalid when it does not exist.
    const QDateTime& updateTime() const { return m_updateTime; }
    // Whether the snapshot came from a local copy rather than from the server.
    bool isFromCache() const { return m_fromCache; }

    DocumentSnapshot withFromCache(bool fromCache) const;

    bool operator==(const DocumentSnapshot& other) const = default;

private:
    FirestorePath m_path;
    bool m_exists = false;
    QVariantMap m_data;
    QDateTime m_updateTime;
    bool m_fromCache = false;
};

// Called with a snapshot, or with an error and no snapshot. Never both.
using DocumentSnapshotListener =
    std::function<void(const std::optional<DocumentSnapshot>& snapshot, const std::optional<FirebaseError>& error)>;
