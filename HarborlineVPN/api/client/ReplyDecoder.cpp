#include "ReplyDecoder.h"

#include <QJsonDocument>

QString ReplyDecoder::replyLine(const DataResponse& response) {
    QString component = QStringLiteral("nil");
    if (!response.url.isEmpty()) {
        QStringList parts = response.url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            parts.removeLast();
        const QString name = parts.isEmpty() ? QStringLiteral("/") : parts.last();
        component = QStringLiteral("Optional(\"%1\")").arg(name);
    }
    return QStringLiteral("Response of ") + component + QStringLiteral(": ") +
           LogRedaction::describeBody(response.data);
}

std::optional<QJsonObject> ReplyDecoder::parseObject(const QByteArray& data, RequestError* error) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || data.isEmpty()) {
        *error = NetworkErrors::decodingError(NetworkErrors::DataCorrupted,
                                              QStringLiteral("the reply is not JSON: ") +
                                                  parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = NetworkErrors::decodingError(NetworkErrors::DataCorrupted,
                                              QStringLiteral("the reply is not a JSON object"));
        return std::nullopt;
    }
    return document.object();
}
