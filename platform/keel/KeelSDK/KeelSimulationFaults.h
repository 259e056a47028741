#pragma once

#include <KeelLocation.h>

#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

class JsonDecoder;

// Failures the simulated SDK is told to produce. Tests set them through
// KeelSimulationControl; an inventory may carry a starting set under
// "faults" (for trying the application against failures by hand).
struct KeelSimulationFaults {
    struct ExtensionOutcome {
        int status = 1;
        int errorCode = 0;
        bool operator==(const ExtensionOutcome&) const = default;
    };

    std::optional<int> failNextDial;                     // the next dial is refused with this code
    std::optional<int> failNextDialAsync;                // the next accepted dial fails with this code...
    std::chrono::milliseconds failNextDialAsyncAfter{0}; // ...this long after it started
    bool browseFailure = false; // with the internet check on, tunnels come up unable to browse
    std::optional<int> failCountries;
    std::optional<int> failRecommended;
    std::optional<int> failConnectedLocation;
    // Replaces the inventory's recommended location (an empty KeelLocation
    // is an unusable answer).
    std::optional<KeelLocation> recommended;
    QHash<QString, ExtensionOutcome> extensionOutcomes; // by extension identifier

    // Keys "failNextDial", "failCountries", "failRecommended",
    // "failConnectedLocation" (codes), "browseFailure" (Boolean) and
    // "extensionOutcomes" ({"<identifier>": {"status": n, "errorCode": n}}).
    static KeelSimulationFaults decode(JsonDecoder& decoder);
};
