#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

#include <chrono>
#include <functional>

// The HTTPS exchanges of the Firebase REST clients: one request, one JSON
// answer. The completion runs once on the event loop while `context` lives
// and this object lives: destroying it abandons the requests under way
// without calling their completions, so a client that holds one as a
// member is never called back half-destroyed. An answer larger than
// MaxReplyBytes is cut off and reported as no answer. Nothing of the
// request (its address carries the API key, its headers or body a token)
// is logged here.
class FirebaseHttp {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};
    // A notification collection page of 300 documents is well below this.
    static constexpr qint64 MaxReplyBytes = 8 * 1024 * 1024;

    struct Reply {
        // The HTTP status; 0 when no answer came (network failure, timeout).
        int status = 0;
        // The answer's JSON object; empty when it was not one.
        QJsonObject body;
        // Whether a body was there but was not a JSON object.
        bool malformed = false;
        // Whether the answer grew past the byte cap (status 0, no body).
        bool oversized = false;
        // The bytes of the answer's body that were read.
        qint64 bytes = 0;
        // For the log: what went wrong on the way (no addresses, no tokens).
        QString failure;
    };
    using Completion = std::function<void(const Reply& reply)>;

    FirebaseHttp(QNetworkAccessManager& network, QSslConfiguration ssl,
                 std::chrono::milliseconds timeout = DefaultTimeout, qint64 maxReplyBytes = MaxReplyBytes);
    ~FirebaseHttp();
    FirebaseHttp(const FirebaseHttp&) = delete;
    FirebaseHttp& operator=(const FirebaseHttp&) = delete;

    // Aborts every request under way; none of their completions runs.
    void abandonAll();
    // Requests under way.
    int pendingCount() const { return int(m_replies.size()); }

    // `maxBytes` lowers the byte cap for this answer (never raises it).
    void get(const QUrl& url, const QString& bearer, QObject* context, Completion completion,
             qint64 maxBytes = MaxReplyBytes);
    void postJson(const QUrl& url, const QJsonObject& body, QObject* context, Completion completion);
    void postForm(const QUrl& url, const QByteArray& form, QObject* context, Completion completion);

    // The "status" of a Google error body ({"error": {"status": ..., "message": ...}}).
    static QString errorStatus(const QJsonObject& body);
    // Its "message".
    static QString errorMessage(const QJsonObject& body);

private:
    QNetworkRequest request(const QUrl& url) const;
    void send(QNetworkReply* reply, QObject* context, Completion completion, qint64 maxBytes = MaxReplyBytes);

    QNetworkAccessManager& m_network;
    QSslConfiguration m_ssl;
    std::chrono::milliseconds m_timeout;
    qint64 m_maxReplyBytes;
    QList<QPointer<QNetworkReply>> m_replies;
};
