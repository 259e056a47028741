#pragma once

#include <QString>

#include <functional>

// What the engine asks of the interface. The application shell installs the
// real hooks at start (setShared()); until then, and in tests that install
// none, a request is only logged.
struct EngineUiHooks {
    // The sheet that explains a protocol whose system extension is not ready.
    static constexpr const char* ProtocolsAlertController = "ProtocolsAlertViewController";
    static constexpr const char* ProtocolInformationTitleKey = "wiregurad.beta.information.title";
    static constexpr const char* ProtocolInformationDetailsKey = "wiregurad.beta.information.details";

    // Presents the controller named `controller` with the localisation keys
    // of its title and details. Called on the thread of the connect call;
    // the hook moves to the main thread itself when it needs to.
    std::function<void(const QString& controller, const QString& titleKey, const QString& detailsKey)>
        presentProtocolInformationSheet;

    // Presents the protocol-information sheet through the hook, or logs.
    void showProtocolInformationSheet() const;

    static EngineUiHooks shared();
    static void setShared(EngineUiHooks hooks);
};
