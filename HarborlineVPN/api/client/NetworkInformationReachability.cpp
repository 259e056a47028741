#include "NetworkInformationReachability.h"

#include "ApiLogging.h"
#include "Dispatch.h"

std::shared_ptr<NetworkInformationReachability> NetworkInformationReachability::create() {
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcApi) << "the system offers no network reachability information";
        return nullptr;
    }
    return std::shared_ptr<NetworkInformationReachability>(
        new NetworkInformationReachability(QNetworkInformation::instance()));
}

NetworkInformationReachability::NetworkInformationReachability(QNetworkInformation* information)
    : m_information(information) {}

NetworkInformationReachability::~NetworkInformationReachability() {
    stopListening();
}

ReachabilityStatus NetworkInformationReachability::status() const {
    return statusOf(m_information->reachability());
}

void NetworkInformationReachability::startListening(Listener listener) {
    stopListening();
    m_connection = QObject::connect(
        m_information, &QNetworkInformation::reachabilityChanged, m_information,
        [listener](QNetworkInformation::Reachability reachability) { listener(statusOf(reachability)); });
    // The current status first, as every later change.
    const std::weak_ptr<bool> alive = m_alive;
    Dispatch::mainAsync([this, alive, listener] {
        if (!alive.expired())
            listener(status());
    });
}

void NetworkInformationReachability::stopListening() {
    if (m_connection)
        QObject::disconnect(m_connection);
    m_connection = {};
}

ReachabilityStatus NetworkInformationReachability::statusOf(QNetworkInformation::Reachability reachability) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Online:
        return ReachabilityStatus::Reachable;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        return ReachabilityStatus::NotReachable;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return ReachabilityStatus::Unknown;
}
