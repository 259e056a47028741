// The packet-tunnel extension program. The SDK's network-extension service
// starts it with its end of a private socket and drives the provider over
// it; the program ends when the service lets go.
#include "PacketTunnelProvider.h"
#include "TunnelLogging.h"

#include <KeelTunnelProviderServer.h>

#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool serving = KeelTunnelProviderServer::startSystemExtensionMode(
        [] { return std::make_unique<PacketTunnelProvider>(); });
    if (!serving) {
        qCCritical(lcTunnel) << "Not started by the network-extension service; nothing to serve";
        return 1;
    }
    qCDebug(lcTunnel) << "Serving the network-extension service";
    return app.exec();
}
