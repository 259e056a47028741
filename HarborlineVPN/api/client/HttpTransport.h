#pragma once

#include "Clock.h"
#include "DataResponse.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <chrono>
#include <functional>
#include <memory>

// One HTTP exchange over Qt's network access manager, with the client's TLS
// settings (certificate checks stay on) and an inactivity limit timed by the
// Clock. Everything runs on the main thread: send() hops there when called
// elsewhere, and `done` runs there exactly once per send.
class HttpTransport {
public:
    using Done = std::function<void(const DataResponse&)>;

    // The limit after which a request with no progress fails as timed out.
    static constexpr std::chrono::milliseconds DefaultTimeout{60000};

    HttpTransport(std::shared_ptr<QNetworkAccessManager> network, QSslConfiguration sslConfiguration,
                  Clock& clock = Clock::defaultClock(), std::chrono::milliseconds timeout = DefaultTimeout);

    // With `validate`, a status outside 200-299 makes the transfer fail (the
    // body is still kept).
    void send(QNetworkRequest request, const QByteArray& method, const QByteArray& body, bool validate,
              Done done);

    QNetworkAccessManager& network() const { return *m_network; }
    const std::shared_ptr<QNetworkAccessManager>& networkPointer() const { return m_network; }
    const QSslConfiguration& sslConfiguration() const { return m_sslConfiguration; }
    Clock& clock() const { return m_clock; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

private:
    void sendNow(QNetworkRequest request, const QByteArray& method, const QByteArray& body, bool validate,
                 Done done);

    std::shared_ptr<QNetworkAccessManager> m_network;
    QSslConfiguration m_sslConfiguration;
    Clock& m_clock;
    std::chrono::milliseconds m_timeout;
};
