#pragma once

#include "mower-sim/RequestLogEntry.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <vector>

// What the simulated mower was sent, read from its request log: tests check what the
// tool sent rather than trusting it.
namespace request_payloads {

// The payloads of the requests group/command, oldest first, from log entry `from` on.
QList<QByteArray> payloadsOf(const std::vector<mowersim::RequestLogEntry> &log, uint8_t group, uint8_t command,
                             size_t from = 0);
// The first payload byte of each of those requests that carries one (a switch's
// on or off, 1 or 0).
QList<int> firstBytesOf(const std::vector<mowersim::RequestLogEntry> &log, uint8_t group, uint8_t command,
                        size_t from = 0);
// The charging switches (09/01): 1 enables, 0 disables charging.
inline QList<int> chargingSwitches(const std::vector<mowersim::RequestLogEntry> &log, size_t from = 0)
{
    return firstBytesOf(log, 0x09, 0x01, from);
}

} // namespace request_payloads
