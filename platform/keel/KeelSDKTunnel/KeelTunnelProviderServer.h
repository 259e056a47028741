#pragma once

#include "KeelPacketTunnelProvider.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class KeelTunnelChannel;

// The extension's side of the tunnel socket: answers the SDK's requests (see
// KeelTunnelMessage) by calling the provider, and tells the SDK when the
// provider ends the tunnel by itself. Every request is answered exactly once,
// also when the provider calls a completion twice. When the SDK closes the
// socket the provider's tunnel is stopped and finished() is emitted.
class KeelTunnelProviderServer : public QObject {
    Q_OBJECT
public:
    using ProviderFactory = std::function<std::unique_ptr<KeelPacketTunnelProvider>()>;

    // Takes ownership of both.
    KeelTunnelProviderServer(std::unique_ptr<KeelPacketTunnelProvider> provider, KeelTunnelChannel* channel,
                             QObject* parent = nullptr);
    ~KeelTunnelProviderServer() override;

    KeelPacketTunnelProvider& provider() { return *provider_; }

    // The environment variable through which the SDK hands the extension
    // process its end of the socket (a file descriptor number).
    static QString socketEnvironmentVariable();

    // Serves the SDK that started this process, with one provider made by
    // `factory`, and quits the application's event loop when the SDK lets
    // go. False (logged) when the process was not started by the SDK or the
    // socket does not belong to this user. Call after the QCoreApplication
    // is made, then run its event loop.
    static bool startSystemExtensionMode(const ProviderFactory& factory);

signals:
    void finished();

private:
    void handle(const QJsonObject& message);
    void handleStart(qint64 id, const QJsonObject& message);
    void handleStop(qint64 id, const QJsonObject& message);
    void handleAppMessage(qint64 id, const QJsonObject& message);
    void handleSleep(qint64 id);
    void channelClosed();
    // A reply function for request `id` that sends at most once.
    std::function<void(std::optional<KeelError>, std::optional<QByteArray>)> replier(qint64 id);

    std::unique_ptr<KeelPacketTunnelProvider> provider_;
    QPointer<KeelTunnelChannel> channel_;
    bool finished_ = false;
};
