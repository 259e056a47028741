#pragma once

#include <QString>

// The length limit of the support texts, counted in characters as the user
// sees them (grapheme clusters): an emoji with its modifiers or a letter with
// its combining marks is one character.
class CharacterLimit {
public:
    // The number of grapheme clusters in `text`.
    static qsizetype length(const QString& text);
    // The first `count` characters of `text`, or all of it when shorter;
    // never splits a character. `count` below 0 counts as 0.
    static QString truncated(const QString& text, qsizetype count);

    struct Result {
        QString text;
        bool exceeded = false;
    };
    // `text` cut to `limit` characters; `exceeded` when it was longer.
    static Result apply(const QString& text, qsizetype limit);
};
