#pragma once

#include "KeelTunnelSession.h"

#include <Clock.h>

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class KeelTunnelChannel;
class QProcess;

// A tunnel run by a packet-tunnel extension process.
//
// start() launches the extension program with "--provider <identifier>" and
// hands it one end of a private socket pair (its descriptor number in the
// environment variable "HV_KEEL_TUNNEL_FD"; no file-system name, so no other
// process can connect). The two sides then talk as KeelTunnelMessage
// describes. stop() asks the extension to stop and closes the socket, on
// which the extension exits; an extension that does not answer or exit
// within the stop timeout is killed. An extension that ends on its own, or
// cancels its tunnel, ends the session (ConnectionLost unless it gave an
// error).
//
// Runs on the main thread (it owns a process and a socket).
class KeelExtensionTunnelSession : public QObject, public KeelTunnelSession {
    Q_OBJECT
public:
    KeelExtensionTunnelSession(QString program, QString providerId, Clock& clock,
                               std::chrono::milliseconds stopTimeout);
    ~KeelExtensionTunnelSession() override;

    void start(const QVariantMap& options, StartCompletion completion) override;
    void stop(KeelStopReason reason, Completion completion) override;
    void sendAppMessage(const QByteArray& message, MessageCompletion completion) override;
    void sleep(Completion completion) override;
    void wake() override;
    bool isIdle() const override;

private:
    // Called with the reply, or with a transport error when the extension
    // went away first.
    using ReplyHandler =
        std::function<void(std::optional<KeelError> transportError, const QJsonObject& reply)>;

    bool launch(QString* error);
    void request(QJsonObject message, ReplyHandler handler);
    void handleMessage(const QJsonObject& message);
    void channelClosed();
    void closeChannel();
    void killProcess();

    QString program_;
    QString providerId_;
    std::chrono::milliseconds stopTimeout_;
    QProcess* process_ = nullptr;
    QPointer<KeelTunnelChannel> channel_;
    QHash<qint64, ReplyHandler> pending_;
    qint64 nextId_ = 1;
    bool started_ = false;
    bool stopping_ = false;
    ScopedTimer stopTimer_;
};
