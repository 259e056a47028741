#include "NetworkErrors.h"

namespace {

struct TransportCode {
    int code;
    const char* description;
};

TransportCode transportCode(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return {NetworkErrors::TimedOut, "The request timed out."};
    case QNetworkReply::OperationCanceledError:
        return {NetworkErrors::Cancelled, "The request was cancelled."};
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return {-1003, "A server with the specified hostname could not be found."};
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return {-1004, "Could not connect to the server."};
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return {-1005, "The network connection was lost."};
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return {NetworkErrors::NotConnectedToInternet, "The Internet connection appears to be offline."};
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return {-1007, "Too many or unsafe HTTP redirects."};
    case QNetworkReply::SslHandshakeFailedError:
        return {-1200, "A secure connection to the server cannot be made."};
    default:
        return {-1011, "The server's response could not be read."};
    }
}

} // namespace

QString NetworkErrors::userMessage(qint64 code) {
    QString opening;
    switch (code) {
    case NotConnectedToInternet:
        opening = QStringLiteral("The Internet connection appears to be offline. (");
        break;
    case TimedOut:
        opening = QStringLiteral("We were unable to complete your request. Please try again. (");
        break;
    default:
        opening = QStringLiteral("Something went wrong. Please try again later or contact support. (");
        break;
    }
    return opening + QString::number(code) + QLatin1Char(')');
}

RequestError NetworkErrors::wrap(const RequestError& error) {
    RequestError wrapped;
    wrapped.domain = QString::fromLatin1(RequestError::ClientDomain);
    wrapped.code = error.code;
    wrapped.localizedDescription = userMessage(error.code);
    wrapped.underlying = std::make_shared<const RequestError>(error);
    return wrapped;
}

RequestError NetworkErrors::transportError(QNetworkReply::NetworkError error, bool timedOut) {
    const TransportCode mapped = timedOut ? transportCode(QNetworkReply::TimeoutError) : transportCode(error);
    return RequestError{
        QString::fromLatin1(TransportDomain), mapped.code, QString::fromLatin1(mapped.description), {}};
}

RequestError NetworkErrors::statusError(int status) {
    return RequestError{QString::fromLatin1(HttpDomain),
                        status,
                        QStringLiteral("The server answered with status %1.").arg(status),
                        {}};
}

RequestError NetworkErrors::decodingError(int code, const QString& detail) {
    return RequestError{QString::fromLatin1(DecodingDomain), code, detail, {}};
}

RequestError NetworkErrors::missingBodyError() {
    return RequestError{
        QString::fromLatin1(RequestError::ClientDomain),
        -1,
        QStringLiteral("Unable to get response. response_code = 200 but the body is nil or empty "
                       "OR Doesn't have the expected response with exact type"),
        {}};
}

RequestError NetworkErrors::unknownDownloadError() {
    return RequestError{
        QString::fromLatin1(RequestError::ClientDomain), TimedOut, QStringLiteral("Unknown Error"), {}};
}
