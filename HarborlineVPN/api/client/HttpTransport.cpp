#include "HttpTransport.h"

#include "Dispatch.h"
#include "NetworkErrors.h"
#include "ReplyWatchdog.h"

#include <QElapsedTimer>
#include <QNetworkReply>

namespace {

// Errors of the connection itself, as opposed to the ones Qt derives from an
// HTTP status that did arrive.
bool isTransportError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code > 0 && code < 200) || error == QNetworkReply::UnknownNetworkError ||
           error == QNetworkReply::UnknownProxyError;
}

DataResponse collect(QNetworkReply* reply, const QByteArray& method, const QByteArray& body, bool validate,
                     bool timedOut) {
    DataResponse response;
    response.url = reply->request().url();
    response.method = method;
    response.requestBody = body;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        response.statusCode = status.toInt();
    response.data = reply->readAll();

    const QNetworkReply::NetworkError error = reply->error();
    if (timedOut || (error != QNetworkReply::NoError && (isTransportError(error) || !response.statusCode))) {
        response.error = NetworkErrors::transportError(error, timedOut);
    } else if (validate && response.statusCode &&
               (*response.statusCode < 200 || *response.statusCode > 299)) {
        response.error = NetworkErrors::statusError(*response.statusCode);
    }
    return response;
}

} // namespace

HttpTransport::HttpTransport(std::shared_ptr<QNetworkAccessManager> network,
                             QSslConfiguration sslConfiguration, Clock& clock,
                             std::chrono::milliseconds timeout)
    : m_network(std::move(network)), m_sslConfiguration(std::move(sslConfiguration)), m_clock(clock),
      m_timeout(timeout) {}

void HttpTransport::send(QNetworkRequest request, const QByteArray& method, const QByteArray& body,
                         bool validate, Done done) {
    if (Dispatch::isMainThread()) {
        sendNow(std::move(request), method, body, validate, std::move(done));
        return;
    }
    Dispatch::mainAsync(
        [this, request = std::move(request), method, body, validate, done = std::move(done)]() mutable {
            sendNow(std::move(request), method, body, validate, std::move(done));
        });
}

void HttpTransport::sendNow(QNetworkRequest request, const QByteArray& method, const QByteArray& body,
                            bool validate, Done done) {
    request.setSslConfiguration(m_sslConfiguration);
    QNetworkReply* reply = nullptr;
    if (method == "GET") {
        reply = m_network->get(request);
    } else if (method == "POST") {
        reply = m_network->post(request, body);
    } else {
        reply = m_network->sendCustomRequest(request, method, body);
    }
    auto watchdog = std::make_shared<ReplyWatchdog>(reply, m_clock, m_timeout);
    QElapsedTimer elapsed;
    elapsed.start();
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, method, body, validate, elapsed, watchdog, done = std::move(done)]() mutable {
                         DataResponse response = collect(reply, method, body, validate, watchdog->timedOut());
                         response.durationMs = static_cast<double>(elapsed.nsecsElapsed()) / 1.0e6;
                         watchdog.reset();
                         reply->deleteLater();
                         done(response);
                     });
}
