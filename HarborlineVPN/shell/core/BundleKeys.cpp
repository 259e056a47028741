#include "BundleKeys.h"

QString BundleKeys::infoString(const char* key) const {
    return m_bundle.value(QString::fromLatin1(key));
}

QString BundleKeys::firebaseAppName() const {
    return infoString(BundleInfo::FirebaseAppNameKey);
}

QString BundleKeys::appVersion() const {
    return QStringLiteral("%1 (%2)").arg(shortVersion(), infoString(BundleInfo::BuildNumberKey));
}

QString BundleKeys::shortVersion() const {
    return infoString(BundleInfo::ShortVersionKey);
}

QString BundleKeys::releaseCode() const {
    return m_bundle.releaseCode();
}

QString BundleKeys::buildDistribution() const {
    return infoString(BundleInfo::BuildDistributionKey);
}

QString BundleKeys::buildEnvironment() const {
    return infoString(BundleInfo::BuildEnvironmentKey);
}

qint64 BundleKeys::dataStoreVersion() const {
    return m_bundle.integer(QString::fromLatin1(BundleInfo::DataStoreVersionKey)).value_or(0);
}

QString BundleKeys::applicationBundleIdentifier() const {
    return infoString(BundleInfo::ApplicationBundleIdentifierKey);
}

QString BundleKeys::launcherBundleIdentifier() const {
    return infoString(BundleInfo::LauncherBundleIdentifierKey);
}

QString BundleKeys::packetTunnelIdentifier() const {
    return infoString(BundleInfo::PacketTunnelIdentifierKey);
}

QString BundleKeys::wireguardPacketTunnelIdentifier() const {
    return infoString(BundleInfo::WireguardPacketTunnelIdentifierKey);
}

QString BundleKeys::packetTunnelGroup() const {
    return infoString(BundleInfo::PacketTunnelGroupKey);
}
