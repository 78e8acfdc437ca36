#pragma once

#include "FaultKind.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace mowersim {

// Bytes to send and how long after the reply's due time they go out.
struct TimedChunk {
    int delayMs = 0;
    QByteArray bytes;
};

// Turns a sound reply into what the mower sends under a fault that spoils replies
// (WrongGroup, ShortReply, BadChecksum, SplitReply, DelayedReply, SurplusBytes,
// StaleBytes); any other kind gives the reply unchanged. command is the request's.
std::vector<TimedChunk> shapeReply(const QByteArray &reply, FaultKind kind, int param, uint8_t command);

} // namespace mowersim
