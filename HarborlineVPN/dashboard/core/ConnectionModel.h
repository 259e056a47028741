#pragma once

#include <QString>

// What the dashboard's rating view asks about a connection.
struct ConnectionModel {
    struct Feedback {
        // The raw value is what analytics sends as "type".
        enum class FeedbackType {
            DO,     // did the connection do what the user wanted?
            Rating, // a plain rating, once a desired outcome was confirmed
        };

        FeedbackType type = FeedbackType::DO;
        QString greetings; // "connection.rating.greetings.message"

        static QString rawValue(FeedbackType type);
        // The key of the question asked for `type`.
        static const char* textKey(FeedbackType type);
    };
};
