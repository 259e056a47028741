#include "DislikeReason.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<DislikeReason::Action, const char*>, 7> kActions{{
    {DislikeReason::Action::Default, "default"},
    {DislikeReason::Action::SwitchServer, "switch_server"},
    {DislikeReason::Action::ShowAppErrors, "show_app_errors"},
    {DislikeReason::Action::SwitchWireGuard, "switch_to_wireguard"},
    {DislikeReason::Action::Skip, "skip"},
    {DislikeReason::Action::LiveChat, "live_chat"},
    {DislikeReason::Action::SubscriptionStatus, "subscription_status"},
}};

// A JSON text literal, escaped.
QByteArray quoted(const QString& text) {
    QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QString DislikeReason::rawValue(Action action) {
    for (const auto& [value, raw] : kActions) {
        if (value == action)
            return QString::fromLatin1(raw);
    }
    return QStringLiteral("default");
}

std::optional<DislikeReason::Action> DislikeReason::actionFromRawValue(const QString& text) {
    for (const auto& [value, raw] : kActions) {
        if (text == QLatin1String(raw))
            return value;
    }
    return std::nullopt;
}

std::optional<DislikeReason> DislikeReason::fromJson(const QJsonObject& json) {
    const QJsonValue title = json.value(QLatin1String("title"));
    const QJsonValue subtitle = json.value(QLatin1String("subtitle"));
    const QJsonValue placeholder = json.value(QLatin1String("placeholder"));
    const QJsonValue required = json.value(QLatin1String("isReasonRequired"));
    if (!title.isString() || !subtitle.isString() || !placeholder.isString() || !required.isBool())
        return std::nullopt;
    DislikeReason reason;
    reason.title = title.toString();
    reason.subtitle = subtitle.toString();
    reason.placeholder = placeholder.toString();
    reason.isReasonRequired = required.toBool();
    reason.action = actionFromRawValue(json.value(QLatin1String("action")).toString()).value_or(Action::Default);
    const QJsonValue slug = json.value(QLatin1String("slug"));
    if (slug.isString())
        reason.slug = slug.toString();
    else if (!slug.isUndefined() && !slug.isNull())
        return std::nullopt;
    return reason;
}

QByteArray DislikeReason::toJson() const {
    QByteArray out = "{\"title\":" + quoted(title);
    out += ",\"subtitle\":" + quoted(subtitle);
    out += ",\"placeholder\":" + quoted(placeholder);
    out += ",\"isReasonRequired\":" + QByteArray(isReasonRequired ? "true" : "false");
    out += ",\"action\":" + quoted(rawValue(action));
    out += ",\"slug\":" + quoted(slug) + '}';
    return out;
}

std::optional<QList<DislikeReason>> DislikeReason::listFromJson(const QByteArray& data, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                   : QStringLiteral("the list is not an array");
        return std::nullopt;
    }
    QList<DislikeReason> reasons;
    const QJsonArray array = document.array();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const auto reason = array.at(i).isObject() ? fromJson(array.at(i).toObject()) : std::nullopt;
        if (!reason) {
            if (error)
                *error = QStringLiteral("reason %1 does not decode").arg(i);
            return std::nullopt;
        }
        reasons.append(*reason);
    }
    return reasons;
}

QByteArray DislikeReason::listToJson(const QList<DislikeReason>& reasons) {
    QByteArray out = "[";
    for (qsizetype i = 0; i < reasons.size(); ++i) {
        if (i > 0)
            out += ',';
        out += reasons.at(i).toJson();
    }
    return out + ']';
}
