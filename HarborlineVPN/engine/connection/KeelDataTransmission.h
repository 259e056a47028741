#pragma once

#include <QtGlobal>

// The object of "KeelManagerTransmittedPackets": the bytes received
// (`bitsIn`) and sent (`bitsOut`) in the current connection. The counts are
// bytes, whatever the names say.
struct KeelDataTransmission {
    quint64 bitsIn = 0;
    quint64 bitsOut = 0;

    bool operator==(const KeelDataTransmission&) const = default;
};
