#include "ExtensionManager.h"

#include <KeelLogging.h>

#include <QHash>

#include <mutex>

struct ExtensionManager::State {
    mutable std::mutex mutex;
    QStringList identifiers;
    std::shared_ptr<KeelSystemExtensionDelegate> delegate;
    QHash<QString, Outcome> outcomes;
};

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ExtensionManager>& sharedSlot() {
    static std::shared_ptr<ExtensionManager> manager;
    return manager;
}

} // namespace

ExtensionManager::ExtensionManager(Clock& clock, KeelDeliver deliver,
                                   std::chrono::milliseconds activationDelay)
    : state_(std::make_shared<State>()), clock_(clock),
      deliver_(deliver ? std::move(deliver) : KeelDelivery::mainQueue()), activationDelay_(activationDelay) {}

ExtensionManager::~ExtensionManager() = default;

std::shared_ptr<ExtensionManager> ExtensionManager::shared() {
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<ExtensionManager>();
    return slot;
}

void ExtensionManager::setShared(std::shared_ptr<ExtensionManager> manager) {
    std::lock_guard lock(sharedMutex());
    sharedSlot() = std::move(manager);
}

void ExtensionManager::setIdentifiers(const QString& openVpnIdentifier, const QString& wireGuardIdentifier) {
    std::lock_guard lock(state_->mutex);
    state_->identifiers.clear();
    for (const QString& id : {openVpnIdentifier, wireGuardIdentifier}) {
        if (!id.isEmpty() && !state_->identifiers.contains(id))
            state_->identifiers.append(id);
    }
}

void ExtensionManager::setDelegate(std::shared_ptr<KeelSystemExtensionDelegate> delegate) {
    std::lock_guard lock(state_->mutex);
    state_->delegate = std::move(delegate);
}

void ExtensionManager::activate(const std::optional<QString>& systemExtensionName) {
    QStringList targets;
    {
        std::lock_guard lock(state_->mutex);
        targets = (systemExtensionName && !systemExtensionName->isEmpty()) ? QStringList{*systemExtensionName}
                                                                           : state_->identifiers;
    }
    if (targets.isEmpty())
        qCInfo(lcKeel) << "extension activation asked with no extension configured";
    std::weak_ptr<State> weak = state_;
    for (const QString& identifier : targets) {
        clock_.schedule(activationDelay_, [weak, identifier, deliver = deliver_]() {
            const auto state = weak.lock();
            if (!state)
                return;
            std::lock_guard lock(state->mutex);
            const Outcome outcome = state->outcomes.value(identifier, Outcome{});
            qCDebug(lcKeel) << "extension" << identifier << "activation outcome" << outcome.status;
            deliver([delegate = state->delegate, identifier, outcome]() {
                if (delegate)
                    delegate->systemExtensionStatusChanged(identifier, outcome.status, outcome.errorCode);
            });
        });
    }
}

bool ExtensionManager::isReady(const QString& identifier) const {
    return !identifier.isEmpty() && outcome(identifier).status == 1;
}

ExtensionManager::Outcome ExtensionManager::outcome(const QString& identifier) const {
    std::lock_guard lock(state_->mutex);
    return state_->outcomes.value(identifier, Outcome{});
}

void ExtensionManager::setOutcome(const QString& identifier, Outcome outcome) {
    std::lock_guard lock(state_->mutex);
    state_->outcomes.insert(identifier, outcome);
}
