// The privileged helper tool: started as root on demand when a client
// connects to its socket, it runs the kill switch's packet-filter commands for
// allowed clients and ends about one check interval after its last client
// has gone.
#include "BundleInfo.h"
#include "ClientVerifier.h"
#include "CommandDispatcher.h"
#include "FileTrust.h"
#include "HelperConfig.h"
#include "HelperOptions.h"
#include "HelperServer.h"
#include "ListenSocket.h"
#include "OpenAuthority.h"
#include "PolkitAuthority.h"
#include "PosixProcessRunner.h"
#include "SerialQueue.h"
#include "SystemLog.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace hv::helper;

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    const auto options = HelperOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), HelperOptions::usage().c_str());
        return 2;
    }

    const BundleInfo& bundle = BundleInfo::embedded();
    SystemLog log(bundle.bundleIdentifier(), options->debug);
    log.info("@Helper Init");

    const FileTrust trust(::geteuid());
    const auto config = HelperConfig::load(options->configPath, trust, &error);
    if (!config) {
        log.info("@Helper configuration refused: " + error);
        return 1;
    }
    const int listenFd = options->listenPath ? ListenSocket::atPath(*options->listenPath, &error)
                                             : ListenSocket::fromSystemd(&error);
    if (listenFd < 0) {
        log.info("@Helper no listening socket: " + error);
        return 1;
    }

    std::unique_ptr<ClientAuthority> authority;
    if (options->polkit) {
        authority = std::make_unique<PolkitAuthority>(options->polkitBus, log);
    } else {
        log.info("@Helper polkit is off (development run): only the allow-list is checked");
        authority = std::make_unique<OpenAuthority>();
    }
    ClientVerifier verifier(config->allowedClients, trust, log);
    PosixProcessRunner runner(config->processTimeout);
    int status = 0;
    {
        SerialQueue queue("com.keel.Helpertool");
        CommandDispatcher dispatcher(
            CommandDispatcher::Programs{config->pfctlPath, config->grepPath, config->launchctlPath,
                                        config->launchDaemonsFolder},
            AnchorWriter(config->anchorFolder, CommandDispatcher::kAnchorPrefix + bundle.bundleIdentifier(),
                         trust),
            bundle.shortVersion(), runner, queue, log);
        HelperServer server(listenFd, *authority, verifier, dispatcher, log, options->quitCheckInterval);
        log.info("@Helper run");
        status = server.run();
        // Jobs already posted finish while the dispatcher they use still exists.
        queue.finish();
    }
    ::close(listenFd);
    if (options->listenPath) {
        ::unlink(options->listenPath->c_str());
    }
    log.info("@Helper Main Running");
    return status;
}
