#pragma once

#include <QString>

// The "rating" of the rating event.
enum class RatingChoice { Good = 0, Bad = 1, RemindMeLater = 2 };

inline QString ratingChoiceText(RatingChoice choice) {
    switch (choice) {
    case RatingChoice::Good:
        return QStringLiteral("good");
    case RatingChoice::Bad:
        return QStringLiteral("bad");
    case RatingChoice::RemindMeLater:
        break;
    }
    return QStringLiteral("remind me later");
}
