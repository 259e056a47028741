#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One reason the rating sheet offers after a thumbs-down. Its JSON form is
// shared by the stored list and the remote document: "title", "subtitle",
// "placeholder" and "isReasonRequired" are required; "action" (absent or
// unknown: Default) and "slug" (absent: empty) are optional.
struct DislikeReason {
    // What follows the submission; the raw value is the JSON text.
    enum class Action { Default, SwitchServer, ShowAppErrors, SwitchWireGuard, Skip, LiveChat, SubscriptionStatus };
    static QString rawValue(Action action);
    // None for a text that is none of the raw values.
    static std::optional<Action> actionFromRawValue(const QString& text);

    QString title;
    QString subtitle;
    QString placeholder;
    bool isReasonRequired = false;
    Action action = Action::Default;
    QString slug;

    // None when a required key is missing or of another type.
    static std::optional<DislikeReason> fromJson(const QJsonObject& json);
    // All six keys, in the order title, subtitle, placeholder,
    // isReasonRequired, action, slug; compact.
    QByteArray toJson() const;

    // A list is one JSON array; none when it or any element does not decode.
    static std::optional<QList<DislikeReason>> listFromJson(const QByteArray& data, QString* error = nullptr);
    static QByteArray listToJson(const QList<DislikeReason>& reasons);

    bool operator==(const DislikeReason&) const = default;
};
