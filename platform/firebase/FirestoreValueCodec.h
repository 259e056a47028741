#pragma once

#include "DocumentSnapshot.h"

#include <QJsonObject>
#include <QVariant>

#include <optional>

// Firestore's REST form of values and documents, both ways. A value is an
// object with one kind key ("stringValue", "integerValue", "timestampValue",
// "mapValue", ...); see DocumentSnapshot for the Qt kinds they become.
// Decoding is strict: an unknown kind or a malformed value makes the whole
// document an error.
class FirestoreValueCodec {
public:
    static std::optional<QVariant> decodeValue(const QJsonValue& value);
    static QJsonObject encodeValue(const QVariant& value);

    static std::optional<QVariantMap> decodeFields(const QJsonObject& fields);
    static QJsonObject encodeFields(const QVariantMap& fields);

    // A document of a REST answer ({"name", "fields", "updateTime"}). Its
    // name must lie below `documentsRoot` ("projects/<p>/databases/(default)/documents").
    static std::optional<DocumentSnapshot> decodeDocument(const QJsonObject& document, const QString& documentsRoot);
    static QJsonObject encodeDocument(const DocumentSnapshot& document, const QString& documentsRoot);

    // RFC 3339 with fractional seconds, as the service writes and reads them.
    static std::optional<QDateTime> parseTimestamp(const QString& text);
    static QString formatTimestamp(const QDateTime& time);
};
