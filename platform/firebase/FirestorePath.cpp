#include "FirestorePath.h"

std::optional<FirestorePath> FirestorePath::fromString(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    return fromSegments(text.split(QLatin1Char('/')));
}

std::optional<FirestorePath> FirestorePath::fromSegments(const QStringList& segments) {
    for (const QString& segment : segments) {
        if (!isValidSegment(segment))
            return std::nullopt;
    }
    return FirestorePath(segments);
}

bool FirestorePath::isValidSegment(const QString& segment) {
    if (segment.isEmpty() || segment.contains(QLatin1Char('/')))
        return false;
    if (segment == QLatin1String(".") || segment == QLatin1String(".."))
        return false;
    if (segment.size() >= 4 && segment.startsWith(QLatin1String("__")) && segment.endsWith(QLatin1String("__")))
        return false;
    return segment.toUtf8().size() <= 1500;
}

QString FirestorePath::lastSegment() const {
    return m_segments.isEmpty() ? QString() : m_segments.last();
}

FirestorePath FirestorePath::parent() const {
    if (m_segments.isEmpty())
        return {};
    return FirestorePath(m_segments.mid(0, m_segments.size() - 1));
}

std::optional<FirestorePath> FirestorePath::child(const QString& segment) const {
    if (!isValidSegment(segment))
        return std::nullopt;
    QStringList segments = m_segments;
    segments.append(segment);
    return FirestorePath(std::move(segments));
}
