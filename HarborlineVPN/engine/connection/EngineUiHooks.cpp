#include "EngineUiHooks.h"

#include "EngineLogging.h"

#include <mutex>

namespace {

std::mutex& hooksMutex() {
    static std::mutex mutex;
    return mutex;
}

EngineUiHooks& sharedHooks() {
    static EngineUiHooks hooks;
    return hooks;
}

} // namespace

void EngineUiHooks::showProtocolInformationSheet() const {
    if (!presentProtocolInformationSheet) {
        qCInfo(lcEngine) << "no interface to show the protocol information sheet";
        return;
    }
    presentProtocolInformationSheet(QString::fromLatin1(ProtocolsAlertController),
                                    QString::fromLatin1(ProtocolInformationTitleKey),
                                    QString::fromLatin1(ProtocolInformationDetailsKey));
}

EngineUiHooks EngineUiHooks::shared() {
    std::lock_guard lock(hooksMutex());
    return sharedHooks();
}

void EngineUiHooks::setShared(EngineUiHooks hooks) {
    std::lock_guard lock(hooksMutex());
    sharedHooks() = std::move(hooks);
}
