#include "KeelManager.h"

#include "KeelAppGroup.h"
#include "KeelConnectionMachine.h"
#include "KeelInventoryLatencyMeter.h"
#include "KeelVPNStatus.h"

#include <Dispatch.h>
#include <JsonDecoder.h>
#include <KeelErrorCode.h>
#include <KeelLogging.h>

#include <QFile>
#include <QSaveFile>

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<KeelManager>& sharedSlot() {
    static std::shared_ptr<KeelManager> manager;
    return manager;
}

// `countries` without the protocols in `excluded`.
QList<KeelCountry> withoutProtocols(QList<KeelCountry> countries, const QList<KeelProtocol::Kind>& excluded) {
    if (excluded.isEmpty())
        return countries;
    auto keep = [&](QStringList& protocols) {
        protocols.removeIf([&](const QString& name) {
            const auto protocol = KeelProtocol::fromText(name);
            return protocol && excluded.contains(protocol->kind());
        });
    };
    for (KeelCountry& country : countries) {
        keep(country.protocols);
        for (KeelCity& city : country.cities) {
            for (KeelDataCenter& dc : city.dataCenters)
                keep(dc.protocols);
        }
    }
    return countries;
}

QVariantMap describe(const KeelProperties& properties) {
    return QVariantMap{
        {QStringLiteral("target"), properties.encode().value(QStringLiteral("target")).toString()},
        {QStringLiteral("countryIso"), properties.countryIso},
        {QStringLiteral("cityId"), properties.cityId},
        {QStringLiteral("hostCount"), properties.hosts.size()},
        {QStringLiteral("protocol"), properties.protocol},
        {QStringLiteral("fallback"), properties.fallback},
        {QStringLiteral("excludedDataCenters"), properties.excludedDataCenters},
    };
}

} // namespace

KeelManager::KeelManager() : KeelManager(Dependencies{}) {}

KeelManager::KeelManager(Dependencies dependencies)
    : inventory_(dependencies.inventory ? std::move(dependencies.inventory) : KeelInventory::loadDefault()),
      options_(std::move(dependencies.options)),
      clock_(dependencies.clock ? *dependencies.clock : Clock::defaultClock()),
      deliver_(dependencies.deliver ? std::move(dependencies.deliver) : KeelDelivery::mainQueue()),
      notificationCenter_(dependencies.notificationCenter ? *dependencies.notificationCenter
                                                          : NotificationCenter::defaultCenter()),
      extensions_(dependencies.extensions ? std::move(dependencies.extensions) : ExtensionManager::shared()) {
    optimizer_ = std::make_shared<KeelOptimizer>(
        std::make_shared<KeelInventoryLatencyMeter>(inventory_, options_.latencySeed), clock_,
        options_.answerDelay, deliver_);
    control_ =
        std::make_unique<KeelSimulationControl>(inventory_->faults(), inventory_->accounts(), extensions_);
    auto service = std::make_shared<KeelNetworkExtensionService>(clock_, options_.extensionProgram,
                                                                 options_.extensionStopTimeout,
                                                                 std::move(dependencies.localProvider));
    machine_ = std::make_unique<KeelConnectionMachine>(clock_, deliver_, options_, std::move(service));
    control_->setDropHandler(
        [machine = machine_.get()](bool retry, int code) { machine->drop(retry, code); });
}

KeelManager::~KeelManager() {
    lifetime_.reset();
    control_->setDropHandler(nullptr);
}

std::shared_ptr<KeelManager> KeelManager::sharedInstance() {
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot) {
        slot = std::make_shared<KeelManager>();
        KeelOptimizer::setShared(slot->optimizer());
    }
    return slot;
}

void KeelManager::setSharedInstance(std::shared_ptr<KeelManager> manager) {
    std::lock_guard lock(sharedMutex());
    sharedSlot() = std::move(manager);
    KeelOptimizer::setShared(sharedSlot() ? sharedSlot()->optimizer() : nullptr);
}

// --- set-up ---------------------------------------------------------------

void KeelManager::configure(const KeelConfiguration& configuration) {
    callLog_.record(QStringLiteral("configure"),
                    {{QStringLiteral("vpnLogs"), configuration.vpnLogs},
                     {QStringLiteral("persistDetails"), configuration.persistDetails},
                     {QStringLiteral("tunnelProviderId"), configuration.tunnelProviderId},
                     {QStringLiteral("wireGuardProviderId"), configuration.wireGuardProviderId},
                     {QStringLiteral("appGroupId"), configuration.appGroupId}});
    const QString folder = configuration.appGroupId.isEmpty()
                               ? QString()
                               : KeelAppGroup::folder(configuration.appGroupId, options_.appGroupRoot);
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        if (configuration_ && configuration_->appGroupId != configuration.appGroupId)
            lastProperties_.reset();
        configuration_ = configuration;
        appGroupFolder_ = folder;
        first = !std::exchange(initializedPosted_, true);
    }
    extensions_->setIdentifiers(configuration.tunnelProviderId, configuration.wireGuardProviderId);
    if (first) {
        qCInfo(lcKeel) << "SDK configured";
        Dispatch::mainAsync(
            [center = &notificationCenter_]() { center->post(QStringLiteral("KeelSDKInitialized")); });
    }
}

KeelConfiguration KeelManager::configuration() const {
    std::lock_guard lock(mutex_);
    return configuration_.value_or(KeelConfiguration{});
}

void KeelManager::setDelegate(std::shared_ptr<KeelManagerDelegate> delegate) {
    callLog_.record(QStringLiteral("setDelegate"));
    machine_->setDelegate(std::move(delegate));
}

void KeelManager::setSystemExtensionDelegate(std::shared_ptr<KeelSystemExtensionDelegate> delegate) {
    callLog_.record(QStringLiteral("setSystemExtensionDelegate"));
    extensions_->setDelegate(std::move(delegate));
}

void KeelManager::setExcludedProtocols(const QStringList& names) {
    callLog_.record(QStringLiteral("setExcludedProtocols"), {{QStringLiteral("names"), names}});
    QList<KeelProtocol::Kind> kinds;
    for (const QString& name : names) {
        const auto protocol = KeelProtocol::fromText(name);
        if (!protocol) {
            qCInfo(lcKeel).noquote() << "unknown protocol in the exclusion list ignored:" << name;
            continue;
        }
        if (!kinds.contains(protocol->kind()))
            kinds.append(protocol->kind());
    }
    std::lock_guard lock(mutex_);
    excluded_ = kinds;
    excludedNames_ = names;
}

QStringList KeelManager::excludedProtocols() const {
    std::lock_guard lock(mutex_);
    return excludedNames_;
}

void KeelManager::setKeelCredential(const KeelCredential& credential) {
    // The arguments are not logged: the credential holds a password.
    callLog_.record(QStringLiteral("setKeelCredential"));
    std::lock_guard lock(mutex_);
    credential_ = credential;
}

bool KeelManager::hasCredential() const {
    std::lock_guard lock(mutex_);
    return !credential_.isIncomplete();
}

void KeelManager::setInternetConnectivityCheck(bool enabled) {
    callLog_.record(QStringLiteral("setInternetConnectivityCheck"), {{QStringLiteral("enabled"), enabled}});
    std::lock_guard lock(mutex_);
    internetCheck_ = enabled;
}

// --- the tunnel -------------------------------------------------------------

bool KeelManager::credentialAccepted() const {
    KeelCredential credential;
    {
        std::lock_guard lock(mutex_);
        credential = credential_;
    }
    return control_->acceptsCredential(credential);
}

KeelDialRequest KeelManager::makeRequest(const KeelProperties& properties) {
    KeelProtocolAvailability availability;
    KeelConfiguration configuration;
    bool internetCheck = true;
    {
        std::lock_guard lock(mutex_);
        availability.excluded = excluded_;
        configuration = configuration_.value_or(KeelConfiguration{});
        internetCheck = internetCheck_;
    }
    availability.openVpnExtensionReady = extensions_->isReady(configuration.tunnelProviderId);
    availability.wireGuardExtensionReady = extensions_->isReady(configuration.wireGuardProviderId);
    const KeelSimulationFaults faults = control_->faults();

    KeelDialRequest request;
    request.properties = properties;
    request.refusal = KeelDialPlanner::refusal(properties, availability);
    const KeelDialPlanner planner(inventory_, faults.recommended.value_or(inventory_->recommended()));
    request.plan = planner.plan(properties, availability, &request.planError);
    if (request.plan) {
        switch (request.plan->protocol.extension()) {
        case KeelProtocol::Extension::OpenVPN:
            request.providerId = configuration.tunnelProviderId;
            break;
        case KeelProtocol::Extension::WireGuard:
            request.providerId = configuration.wireGuardProviderId;
            break;
        case KeelProtocol::Extension::None:
            break;
        }
    }
    request.unableToBrowse = internetCheck && faults.browseFailure;
    const int status = machine_->status();
    if (!request.refusal && status != KeelVPNStatus::Connecting && status != KeelVPNStatus::Disconnecting) {
        request.asyncFailure = control_->takeNextAsyncDialFailure();
    }
    return request;
}

void KeelManager::connect(const KeelProperties& properties, ConnectCompletion completion) {
    callLog_.record(QStringLiteral("connect"), describe(properties));
    auto refuse = [&](KeelError error) {
        qCInfo(lcKeel) << "dial refused, code" << error.code;
        if (completion)
            deliver_([completion, error]() { completion(error); });
    };
    if (!credentialAccepted()) {
        refuse(KeelError::make(KeelErrorCode::InvalidCredentials,
                               QStringLiteral("The VPN credentials are not valid.")));
        return;
    }
    if (const auto code = control_->takeNextDialFailure()) {
        refuse(KeelError::make(*code, QStringLiteral("The connection was refused.")));
        return;
    }
    if (const auto error = machine_->dial(makeRequest(properties), completion)) {
        refuse(*error);
        return;
    }
    persist(properties);
}

void KeelManager::disconnectVPN() {
    callLog_.record(QStringLiteral("disconnectVPN"));
    machine_->disconnect();
}

void KeelManager::cancelVPN() {
    callLog_.record(QStringLiteral("cancelVPN"));
    machine_->cancel();
}

void KeelManager::reconnect() {
    callLog_.record(QStringLiteral("reconnect"));
    const auto properties = lastProperties();
    if (!properties) {
        qCInfo(lcKeel) << "reconnect ignored: nothing was dialled before";
        return;
    }
    KeelDialRequest request = makeRequest(*properties);
    if (!credentialAccepted()) {
        request.refusal = KeelError::make(KeelErrorCode::InvalidCredentials,
                                          QStringLiteral("The VPN credentials are not valid."));
    }
    machine_->reconnect(std::move(request));
}

int KeelManager::getCurrentVPNStatus() const {
    return machine_->status();
}

std::optional<QDateTime> KeelManager::connectedTime() const {
    return machine_->connectedTime();
}

KeelConnectionDetails KeelManager::connectionDetails() const {
    return machine_->details();
}

// --- dial persistence -------------------------------------------------------

QString KeelManager::lastPropertiesPath() const {
    std::lock_guard lock(mutex_);
    if (appGroupFolder_.isEmpty() || !configuration_ || !configuration_->persistDetails)
        return {};
    return appGroupFolder_ + QStringLiteral("/keel-last-dial.json");
}

void KeelManager::persist(const KeelProperties& properties) {
    {
        std::lock_guard lock(mutex_);
        lastProperties_ = properties;
    }
    const QString path = lastPropertiesPath();
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeJson(properties)) < 0 ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !file.commit()) {
        qCWarning(lcKeel) << "the last dial could not be kept:" << file.errorString();
    }
}

std::optional<KeelProperties> KeelManager::lastProperties() {
    {
        std::lock_guard lock(mutex_);
        if (lastProperties_)
            return lastProperties_;
    }
    const QString path = lastPropertiesPath();
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString error;
    auto properties = JsonDecoder::decodeData<KeelProperties>(file.readAll(), &error);
    if (!properties) {
        qCWarning(lcKeel).noquote() << "the kept last dial is unreadable:" << error;
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    lastProperties_ = properties;
    return properties;
}

// --- server data ------------------------------------------------------------

template <typename T>
void KeelManager::answerLater(std::function<void(T)> success, ErrorCallback error,
                              std::function<std::optional<T>(KeelError*)> answer) {
    std::weak_ptr<int> alive = lifetime_;
    clock_.schedule(options_.answerDelay, [alive, deliver = deliver_, success = std::move(success),
                                           error = std::move(error), answer = std::move(answer)]() {
        const auto guard = alive.lock();
        if (!guard)
            return;
        KeelError failure;
        auto result = answer(&failure);
        if (result) {
            if (success)
                deliver([success, value = std::move(*result)]() { success(value); });
        } else if (error) {
            deliver([error, failure]() { error(failure); });
        }
    });
}

void KeelManager::getCountries(std::function<void(QList<KeelCountry>)> success, ErrorCallback error) {
    callLog_.record(QStringLiteral("getCountries"));
    answerLater<QList<KeelCountry>>(std::move(success), std::move(error),
                                    [this](KeelError* failure) -> std::optional<QList<KeelCountry>> {
                                        if (const auto code = control_->faults().failCountries) {
                                            *failure = KeelError::make(
                                                *code, QStringLiteral("The server list is not available."));
                                            return std::nullopt;
                                        }
                                        QList<KeelProtocol::Kind> excluded;
                                        {
                                            std::lock_guard lock(mutex_);
                                            excluded = excluded_;
                                        }
                                        return withoutProtocols(inventory_->countries(), excluded);
                                    });
}

void KeelManager::getRecommendedLocation(std::function<void(KeelLocation)> success, ErrorCallback error) {
    callLog_.record(QStringLiteral("getRecommendedLocation"));
    answerLater<KeelLocation>(
        std::move(success), std::move(error), [this](KeelError* failure) -> std::optional<KeelLocation> {
            const KeelSimulationFaults faults = control_->faults();
            if (faults.failRecommended) {
                *failure =
                    KeelError::make(*faults.failRecommended, QStringLiteral("No recommended location."));
                return std::nullopt;
            }
            return faults.recommended.value_or(inventory_->recommended());
        });
}

void KeelManager::getConnectedLocation(std::function<void(KeelConnectedLocation)> success,
                                       ErrorCallback error) {
    callLog_.record(QStringLiteral("getConnectedLocation"));
    answerLater<KeelConnectedLocation>(
        std::move(success), std::move(error),
        [this](KeelError* failure) -> std::optional<KeelConnectedLocation> {
            if (const auto code = control_->faults().failConnectedLocation) {
                *failure = KeelError::make(*code, QStringLiteral("The connected location is not known."));
                return std::nullopt;
            }
            const auto plan = machine_->connectedPlan();
            if (!plan) {
                *failure = KeelError::make(KeelErrorCode::NotConnected, QStringLiteral("No tunnel is up."));
                return std::nullopt;
            }
            KeelConnectedLocation location;
            location.name = plan->locationName;
            if (!plan->countryIso.isEmpty())
                location.isoCode = plan->countryIso;
            location.ip = plan->dataCenter.ip;
            return location;
        });
}

QStringList KeelManager::smartConnectTags() const {
    return inventory_->smartConnectTags();
}

void KeelManager::pingDedicatedIPServers(const QStringList& hostNames,
                                         std::function<void(QMap<QString, int>)> completion) {
    callLog_.record(QStringLiteral("pingDedicatedIPServers"), {{QStringLiteral("hostNames"), hostNames}});
    auto meter = std::make_shared<KeelInventoryLatencyMeter>(inventory_, options_.latencySeed);
    answerLater<QMap<QString, int>>(std::move(completion), nullptr, [hostNames, meter](KeelError*) {
        QMap<QString, int> latencies;
        for (const QString& host : hostNames) {
            KeelDataCenter dc;
            dc.id = host;
            if (const auto ms = meter->latencyMs(dc))
                latencies.insert(host, *ms);
        }
        return std::optional<QMap<QString, int>>(latencies);
    });
}

// --- the provider ---------------------------------------------------------

void KeelManager::sendProviderMessage(const QByteArray& message,
                                      std::function<void(std::optional<QByteArray>)> completion) {
    callLog_.record(QStringLiteral("sendProviderMessage"), {{QStringLiteral("size"), message.size()}});
    machine_->sendAppMessage(message, [deliver = deliver_, completion](std::optional<QByteArray> answer) {
        if (completion)
            deliver([completion, answer]() { completion(answer); });
    });
}

void KeelManager::systemWillSleep(std::function<void()> completion) {
    callLog_.record(QStringLiteral("systemWillSleep"));
    machine_->sleep([deliver = deliver_, completion]() {
        if (completion)
            deliver(completion);
    });
}

void KeelManager::systemDidWake() {
    callLog_.record(QStringLiteral("systemDidWake"));
    machine_->wake();
}
