#include "CharacterLimit.h"

#include <QTextBoundaryFinder>

qsizetype CharacterLimit::length(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString CharacterLimit::truncated(const QString& text, qsizetype count) {
    if (count <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype position = 0;
    while ((position = finder.toNextBoundary()) != -1) {
        if (++seen == count)
            return text.left(position);
    }
    return text;
}

CharacterLimit::Result CharacterLimit::apply(const QString& text, qsizetype limit) {
    if (length(text) <= limit)
        return {text, false};
    return {truncated(text, limit), true};
}
