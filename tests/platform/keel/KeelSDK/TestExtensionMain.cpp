// A packet-tunnel extension for the tests: the base provider with an echo
// for application messages, writing what happens to the file named by
// HV_KEEL_TEST_EXTENSION_LOG. The message "cancel" makes it cancel its
// tunnel; "exit" makes the process end at once.
#include <KeelPacketTunnelProvider.h>
#include <KeelTunnelOptions.h>
#include <KeelTunnelProviderServer.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdlib>

namespace {

void note(const QString& line) {
    QFile file(qEnvironmentVariable("HV_KEEL_TEST_EXTENSION_LOG"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append))
        return;
    file.write(line.toUtf8() + '\n');
}

class EchoProvider : public KeelPacketTunnelProvider {
public:
    void startTunnel(const QVariantMap& options, StartCompletion completion) override {
        note(QStringLiteral("start %1 %2")
                 .arg(options.value(KeelTunnelOptions::Protocol).toString(),
                      options.value(KeelTunnelOptions::ProviderId).toString()));
        KeelPacketTunnelProvider::startTunnel(options, std::move(completion));
    }
    void stopTunnel(KeelStopReason reason, Completion completion) override {
        note(QStringLiteral("stop %1").arg(static_cast<int>(reason)));
        KeelPacketTunnelProvider::stopTunnel(reason, std::move(completion));
    }
    void handleAppMessage(const QByteArray& message, MessageCompletion completion) override {
        if (message == "cancel") {
            cancelTunnelWithError(KeelError::make(4343, QStringLiteral("cancelled by the test")));
        } else if (message == "exit") {
            std::_Exit(3);
        }
        if (completion)
            completion(message);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    note(QStringLiteral("launched %1").arg(arguments.mid(1).join(QLatin1Char(' '))));
    if (!KeelTunnelProviderServer::startSystemExtensionMode(
            []() { return std::make_unique<EchoProvider>(); })) {
        note(QStringLiteral("refused"));
        return 1;
    }
    const int code = app.exec();
    note(QStringLiteral("exit"));
    return code;
}
