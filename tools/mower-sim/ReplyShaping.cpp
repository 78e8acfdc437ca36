#include "ReplyShaping.h"

#include "MowerModel.h"
#include "SimFrame.h"

namespace mowersim {

namespace {

QByteArray payloadOf(const QByteArray &frame)
{
    return frame.mid(kHeaderSize, frame.size() - kHeaderSize - kChecksumSize);
}

} // namespace

std::vector<TimedChunk> shapeReply(const QByteArray &reply, FaultKind kind, int param, uint8_t command)
{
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
        const int total = param > 0 ? param : minimum + payload.size() / 2;
        if (total < minimum)
            return {TimedChunk{0, reply.left(total)}};
        return {TimedChunk{0, buildFrame(byteAt(reply, 0), byteAt(reply, 1), payload.left(total - minimum))}};
    }
    case FaultKind::BadChecksum: {
        QByteArray spoilt = reply;
        spoilt[spoilt.size() - 1] = static_cast<char>(byteAt(spoilt, spoilt.size() - 1) + 1);
        return {TimedChunk{0, spoilt}};
    }
    case FaultKind::SplitReply: {
        const int chunk = param > 0 ? param : 3;
        std::vector<TimedChunk> chunks;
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

} // namespace mowersim
