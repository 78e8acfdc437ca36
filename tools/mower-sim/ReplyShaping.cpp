/*
 * Turns a finished reply frame into the timed chunks a fault asks for, and trims data replies to
 * their minimum size. Where the result must stay well-formed, the payload is taken out and a new
 * frame is built around it, so length and checksum match again. Faults that must break the frame
 * change or cut its raw bytes instead.
 */
#include "ReplyShaping.h"

#include "MowerModel.h"
#include "SimFrame.h"

#include <algorithm>

namespace mowersim {

namespace {

QByteArray payloadOf(const QByteArray &frame)
{
    return frame.mid(kHeaderSize, frame.size() - kHeaderSize - kChecksumSize);
}

} // namespace

std::vector<TimedChunk> shapeReply(const QByteArray &reply, FaultKind kind, int param, uint8_t command)
{
    // payloadOf needs a header and a checksum to strip; a shorter reply would give it a negative
    // length.
    if (reply.size() < kHeaderSize + kChecksumSize)
        return {TimedChunk{0, reply}};
    switch (kind) {
    case FaultKind::WrongGroup: {
        // Only the group is wrong: the frame itself stays well-formed.
        const uint8_t group = byteAt(reply, 0) == 0x07 ? 0x0D : 0x07;
        return {TimedChunk{0, buildFrame(group, byteAt(reply, 1), payloadOf(reply))}};
    }
    case FaultKind::ShortReply: {
        const QByteArray payload = payloadOf(reply);
        const int minimum = kHeaderSize + kChecksumSize;
        // param is the size of the whole frame; without one, half the payload is kept. A 14-byte
        // reply has 8 payload bytes, so total is 6 + 4 = 10.
        const int total = param > 0 ? param : minimum + payload.size() / 2;
        // Too small for a frame, so the raw bytes are cut and a length field that survives still
        // announces the old payload.
        if (total < minimum)
            return {TimedChunk{0, reply.left(total)}};
        return {TimedChunk{0, buildFrame(byteAt(reply, 0), byteAt(reply, 1), payload.left(total - minimum))}};
    }
    case FaultKind::BadChecksum: {
        QByteArray spoilt = reply;
        // Adding one wraps 0xFF to 0x00, so the low checksum byte always changes.
        spoilt[spoilt.size() - 1] = static_cast<char>(byteAt(spoilt, spoilt.size() - 1) + 1);
        return {TimedChunk{0, spoilt}};
    }
    case FaultKind::SplitReply: {
        const int chunk = param > 0 ? param : 3;
        std::vector<TimedChunk> chunks;
        // Delays count from the reply's due time, so they grow with i: 14 bytes in threes go out
        // as 3, 3, 3, 3 and 2, at 0 to 4 gaps.
        for (int at = 0, i = 0; at < reply.size(); at += chunk, ++i)
            chunks.push_back(TimedChunk{i * kChunkGapMs, reply.mid(at, chunk)});
        return chunks;
    }
    case FaultKind::DelayedReply:
        return {TimedChunk{param > 0 ? param : kDefaultReplyDelayMs, reply}};
    case FaultKind::SurplusBytes:
        return {TimedChunk{0, reply + MowerModel::refusal(command)}};
    case FaultKind::StaleBytes:
        return {TimedChunk{0, reply}, TimedChunk{kStaleDelayMs, MowerModel::refusal(command)}};
    default:
        return {TimedChunk{0, reply}};
    }
}

const char *replyShapeName(ReplyShape shape)
{
    switch (shape) {
    case ReplyShape::Full: return "Full";
    case ReplyShape::Minimum: return "Minimum";
    }
    return "?";
}

std::optional<int> minimumReplySize(uint8_t group, uint8_t command)
{
    struct Minimum {
        uint8_t group, command;
        int size;
    };
    // The reads, the identity read, the handshake's revision and seed and the update
    // status; the yaw read of the R model is taken at any size, so an empty frame.
    static constexpr Minimum kMinimums[] = {
        {0x07, 0x01, 8},  {0x07, 0x02, 8},  {0x07, 0x04, 14}, {0x07, 0x05, 4},  {0x07, 0x06, 10},
        {0x07, 0x07, 10}, {0x07, 0x08, 5},  {0x07, 0x09, 6},  {0x07, 0x0A, 0},  {0x07, 0x0B, 5},
        {0x07, 0x0C, 5},  {0x07, 0x10, 18}, {0x07, 0x11, 5},  {0x07, 0x14, 27}, {0x07, 0x17, 44},
        {0x07, 0x18, 8},  {0x0D, 0x02, 50}, {0x0E, 0x03, 9},  {0x0E, 0x01, 10}, {0x0F, 0x02, 6},
    };
    for (const Minimum &m : kMinimums) {
        if (m.group == group && m.command == command)
            return m.size;
    }
    return std::nullopt;
}

QByteArray cutToMinimum(const QByteArray &reply, uint8_t group, uint8_t command)
{
    const std::optional<int> minimum = minimumReplySize(group, command);
    if (!minimum || reply.size() < kHeaderSize + kChecksumSize || byteAt(reply, 0) != group)
        return reply;
    // Table sizes count the whole frame: 14 leaves 8 payload bytes, while 4 would give -2 and is
    // raised to 0. A payload already shorter than this is not padded.
    const int payloadSize = std::max(0, *minimum - kHeaderSize - kChecksumSize);
    return buildFrame(byteAt(reply, 0), byteAt(reply, 1), payloadOf(reply).left(payloadSize));
}

} // namespace mowersim
