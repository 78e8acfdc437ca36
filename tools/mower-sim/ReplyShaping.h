#pragma once

#include "FaultKind.h"
#include "ReplyShape.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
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

// The smallest reply, header and checksum counted, that the tool must accept for a
// request; none for requests whose reply size it does not check.
std::optional<int> minimumReplySize(uint8_t group, uint8_t command);

// A data reply to group/command cut to its minimum size (never below an empty frame)
// as a well-formed frame; acknowledgements, refusals and replies to requests without
// a minimum go out unchanged.
QByteArray cutToMinimum(const QByteArray &reply, uint8_t group, uint8_t command);

} // namespace mowersim
