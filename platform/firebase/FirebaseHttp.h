#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QSslConfiguration>

#include <chrono>
#include <functional>

// The HTTPS exchanges of the Firebase REST clients: one request, one JSON
// answer. The completion runs once on the event loop while `context` lives.
// Nothing of the request (its address carries the API key, its headers or
// body a token) is logged here.
class FirebaseHttp {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};

    struct Reply {
        // The HTTP status; 0 when no answer came (network failure, timeout).
        int status = 0;
        // The answer's JSON object; empty when it was not one.
        QJsonObject body;
        // Whether a body was there but was not a JSON object.
        bool malformed = false;
        // For the log: what went wrong on the way (no addresses, no tokens).
        QString failure;
    };
    using Completion = std::function<void(const Reply& reply)>;

    FirebaseHttp(QNetworkAccessManager& network, QSslConfiguration ssl,
                 std::chrono::milliseconds timeout = DefaultTimeout);

    void get(const QUrl& url, const QString& bearer, QObject* context, Completion completion);
    void postJson(const QUrl& url, const QJsonObject& body, QObject* context, Completion completion);
    void postForm(const QUrl& url, const QByteArray& form, QObject* context, Completion completion);

    // The "status" of a Google error body ({"error": {"status": ..., "message": ...}}).
    static QString errorStatus(const QJsonObject& body);
    // Its "message".
    static QString errorMessage(const QJsonObject& body);

private:
    QNetworkRequest request(const QUrl& url) const;
    void send(QNetworkReply* reply, QObject* context, Completion completion);

    QNetworkAccessManager& m_network;
    QSslConfiguration m_ssl;
    std::chrono::milliseconds m_timeout;
};
