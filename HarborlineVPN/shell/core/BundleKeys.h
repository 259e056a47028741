#pragma once

#include "BundleInfo.h"

#include <QString>

// Typed getters of the values each build fixes in the bundle's information
// dictionary. They read the dictionary at each call; the keys are required
// in every build (a missing one reads as empty text or 0), but for "Release
// Code", which reads "PRODUCTION" when absent or not text.
class BundleKeys {
public:
    explicit BundleKeys(BundleInfo bundle = BundleInfo::main()) : m_bundle(std::move(bundle)) {}

    QString firebaseAppName() const;
    // The short version, a blank and the build number in parentheses:
    // "3.2.0 (415)".
    QString appVersion() const;
    QString shortVersion() const;
    QString releaseCode() const;
    QString buildDistribution() const;
    QString buildEnvironment() const;
    qint64 dataStoreVersion() const;
    QString applicationBundleIdentifier() const;
    QString launcherBundleIdentifier() const;
    QString packetTunnelIdentifier() const;
    QString wireguardPacketTunnelIdentifier() const;
    QString packetTunnelGroup() const;

    // The text under `key`; empty when absent or not text.
    QString infoString(const char* key) const;

private:
    BundleInfo m_bundle;
};
