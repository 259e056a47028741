#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A slash-separated path of a collection or document: segments alternate
// collection id, document id, ... A collection path has an odd number of
// segments, a document path an even, non-zero number.
//
// Segments are kept as the text they name (not percent-encoded); a segment is
// never empty and never holds a "/". Clients that put a segment in a URL
// percent-encode it there.
class FirestorePath {
public:
    // The empty path (neither a collection nor a document).
    FirestorePath() = default;

    // The path of `text`; none when a segment is empty or invalid (leading,
    // trailing or doubled "/") or the text is empty.
    static std::optional<FirestorePath> fromString(const QString& text);
    // The path of these segments; none when one of them is not a valid segment.
    static std::optional<FirestorePath> fromSegments(const QStringList& segments);

    // Whether `segment` can stand as one segment: non-empty, no "/", not "."
    // or "..", not of the reserved form "__…__", at most 1,500 bytes of UTF-8.
    static bool isValidSegment(const QString& segment);

    const QStringList& segments() const { return m_segments; }
    bool isEmpty() const { return m_segments.isEmpty(); }
    bool isCollection() const { return m_segments.size() % 2 == 1; }
    bool isDocument() const { return !m_segments.isEmpty() && m_segments.size() % 2 == 0; }

    // The last segment (the collection or document id); empty for the empty path.
    QString lastSegment() const;
    // The path without its last segment.
    FirestorePath parent() const;
    // The path with `segment` appended; none when it is not a valid segment.
    std::optional<FirestorePath> child(const QString& segment) const;

    QString toString() const { return m_segments.join(QLatin1Char('/')); }

    bool operator==(const FirestorePath& other) const = default;
    bool operator<(const FirestorePath& other) const { return m_segments < other.m_segments; }

private:
    explicit FirestorePath(QStringList segments) : m_segments(std::move(segments)) {}

    QStringList m_segments;
};
