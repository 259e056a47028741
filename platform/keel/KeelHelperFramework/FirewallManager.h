#pragma once

#include "HelperInstaller.h"
#include "HelperTransport.h"
#include "KeelProtocol.h"

#include <QObject>
#include <QString>

class BundleInfo;

#include <functional>
#include <memory>

// The SDK's firewall manager: the kill switch's client of the privileged
// helper tool. Each asynchronous call completes exactly once, on the thread
// the manager lives in (the main thread), with true only when the helper
// answered that the operation succeeded or the condition holds; an
// unreachable helper, a refused request and a helper error all read false.
// Calls from other threads are carried over to the manager's thread first.
class FirewallManager : public QObject {
public:
    using Completion = std::function<void(bool)>;

    static constexpr const char* kDefaultSocketPath = HV_HELPER_SOCKET_PATH;
    // Development builds only: another helper socket, for a helper run by hand
    // as the user (./scripts/run). Production builds ignore it.
    static constexpr const char* kSocketPathVariable = "HV_HELPER_SOCKET";

    FirewallManager(std::shared_ptr<HelperTransport> transport, std::shared_ptr<HelperInstaller> installer,
                    QObject* parent = nullptr);
    ~FirewallManager() override;

    // Over the helper's socket (socketPath()), installed through the system's
    // authorisation prompt.
    static std::unique_ptr<FirewallManager> makeDefault();
    // The helper's socket for a build with `bundle`: the system socket, or in a
    // development build the absolute path `overridePath` when one is given
    // (the value of HV_HELPER_SOCKET; a relative one is refused, logged).
    static QString socketPath(const BundleInfo& bundle, const QString& overridePath);
    // The process-wide manager, made with makeDefault() on first use (which
    // must be on the main thread) unless one was set.
    static FirewallManager& shared();
    // Replaces the process-wide manager (tests, or another transport).
    static void setShared(std::unique_ptr<FirewallManager> manager);

    // Whether the packet filter is on.
    void isAnyFirewallEnabled(Completion completion);
    // Loads the kill switch's rules for a tunnel to `ipAddress` (a literal
    // IPv4 or IPv6 address) over `protocol` and turns the filter on.
    void enableFirewall(const QString& ipAddress, const KeelProtocol& protocol, Completion completion);
    void disableFirewall(Completion completion);
    // Whether the filter is on with a rule for `ipAddress`.
    void isVPNFirewallEnabled(const QString& ipAddress, Completion completion);

    // Whether the helper tool answers.
    void isHelperInstalled(Completion completion);
    // Puts the helper in place; blocks until the installation has ended.
    bool installHelper(QString* error);
    // Puts the helper in place without blocking: onProgress for each step,
    // then onFinished exactly once, on the manager's thread.
    void installHelper(HelperInstaller::Progress onProgress, HelperInstaller::Finished onFinished);
    // Asks the helper to unload its own service job.
    void unloadHelper(Completion completion);

private:
    // Sends on the manager's thread and completes with whether the reply satisfied `accept`.
    void request(QStringList request, std::function<bool(const HelperReply&)> accept, Completion completion);
    void finishLater(Completion completion, bool value);

    std::shared_ptr<HelperTransport> m_transport;
    std::shared_ptr<HelperInstaller> m_installer;
};
