#include "DashboardBackend.h"

#include <QFile>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

DashboardBackend::DashboardBackend(UserDefaults& defaults, Clock& clock, NotificationCenter& center)
    : m_backend(std::make_unique<FakeBackend>()) {
    const QString machineId = m_home.filePath(QStringLiteral("machine-id"));
    const QString productName = m_home.filePath(QStringLiteral("product_name"));
    writeFile(machineId, "0123456789abcdef0123456789abcdef\n");
    writeFile(productName, "Test Machine\n");
    m_tokens = std::make_unique<AppManager>(defaults, Keychain(QString::fromLatin1(AppManager::KeychainPrefix)), clock);
    m_tokens->customer_id = QStringLiteral("customer-42");
    m_fronting = std::make_unique<DomainFronting>();
    Networking::Dependencies deps;
    deps.network = m_network;
    deps.sslConfiguration = FakeBackend::sslConfiguration();
    const QString authority = BackendHosts::authority(m_backend->baseUrl());
    deps.hosts = BackendHosts(authority, authority, authority, authority);
    deps.device = DeviceIdentity({machineId}, productName);
    deps.defaults = &defaults;
    deps.tokens = m_tokens.get();
    deps.domainFronting = m_fronting.get();
    deps.clock = &clock;
    deps.center = &center;
    deps.trackEvent = [](AnalyticsEvent, const QVariantMap&) {};
    deps.reportError = [](const RequestError&, const QVariantMap&) {};
    deps.downloadsFolder = m_home.filePath(QStringLiteral("Downloads"));
    m_client = std::make_unique<Networking>(deps);
}

DashboardBackend::~DashboardBackend() {
    m_client.reset();
    m_network.reset();
    m_backend.reset();
}
