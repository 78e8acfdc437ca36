/*
 * Filters the simulator's request log by group and command; firstBytesOf builds on payloadsOf, so
 * both keep the log's order.
 */
#include "support/RequestPayloads.h"

namespace request_payloads {

QList<QByteArray> payloadsOf(const std::vector<mowersim::RequestLogEntry> &log, uint8_t group, uint8_t command,
                             size_t from)
{
    QList<QByteArray> payloads;
    // A start at or past the end gives an empty list.
    for (size_t i = from; i < log.size(); ++i) {
        if (log[i].group == group && log[i].command == command)
            payloads << log[i].payload;
    }
    return payloads;
}

QList<int> firstBytesOf(const std::vector<mowersim::RequestLogEntry> &log, uint8_t group, uint8_t command,
                        size_t from)
{
    QList<int> bytes;
    for (const QByteArray &payload : payloadsOf(log, group, command, from)) {
        // Skipped payloads shift the later indexes; the cast keeps 0xFF as 255, not -1.
        if (!payload.isEmpty())
            bytes << static_cast<uint8_t>(payload.at(0));
    }
    return bytes;
}

} // namespace request_payloads
