#include "ConnectionModel.h"

QString ConnectionModel::Feedback::rawValue(FeedbackType type) {
    return type == FeedbackType::Rating ? QStringLiteral("rating") : QStringLiteral("DO");
}

const char* ConnectionModel::Feedback::textKey(FeedbackType type) {
    return type == FeedbackType::Rating ? "connection.feedback.text.rating" : "connection.feedback.text.desired.outcome";
}
