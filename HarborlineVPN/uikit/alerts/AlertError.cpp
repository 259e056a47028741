#include "AlertError.h"

#include "EngineError.h"
#include "RequestError.h"

namespace {

// The texts of a list value, or none when the value is not a list of texts.
std::optional<QStringList> texts(const QVariant& value) {
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList result;
    for (const QVariant& item : value.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        result.append(item.toString());
    }
    return result;
}

bool isWholeWebLink(const QString& text, QUrl* url) {
    for (const QChar c : text) {
        if (c.isSpace())
            return false;
    }
    const QUrl candidate(text, QUrl::StrictMode);
    const QString scheme = candidate.scheme().toLower();
    if (!candidate.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        candidate.host().isEmpty())
        return false;
    *url = candidate;
    return true;
}

} // namespace

AlertError AlertError::from(const EngineError& error) {
    return AlertError{error.domain, error.code, error.localizedDescription, {}};
}

AlertError AlertError::from(const RequestError& error) {
    return AlertError{error.domain, error.code, error.localizedDescription, {}};
}

std::optional<QString> AlertError::recoverySuggestion() const {
    const QVariant value = userInfo.value(QString::fromLatin1(RecoverySuggestionKey));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QStringList AlertError::recoveryOptions() const {
    return texts(userInfo.value(QString::fromLatin1(RecoveryOptionsKey))).value_or(QStringList());
}

std::optional<QUrl> AlertError::recoveryLink() const {
    const std::optional<QStringList> values =
        texts(userInfo.value(QString::fromLatin1(RecoveryAttempterKey)));
    if (!values || values->isEmpty())
        return std::nullopt;
    QUrl url;
    if (!isWholeWebLink(values->first(), &url))
        return std::nullopt;
    return url;
}
