#pragma once

#include "FaultKind.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>

namespace mowersim {

// One request as the simulated mower received it, so tests check what the tool really
// sent instead of trusting it.
struct RequestLogEntry {
    std::chrono::steady_clock::time_point time;
    uint8_t group = 0;
    uint8_t command = 0;
    QByteArray frame;               // every byte as received, checksum included
    QByteArray payload;             // the bytes between header and checksum
    bool checksumOk = false;
    bool malformed = false;         // bytes that formed no frame (impossible length, stopped halfway)
    bool ignored = false;           // arrived while the mower was rebooting or unplugged
    FaultKind fault = FaultKind::None; // how the reply was spoilt
    bool answered = false;          // a reply (spoilt or not) was sent
};

} // namespace mowersim
