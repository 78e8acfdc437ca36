#pragma once

namespace mowersim {

// What the simulated mower does wrong when it answers a request. Faults are armed per
// request (group and command) for a number of requests; see MowerSim::setFault.
enum class FaultKind {
    None,
    Silence,      // the request is carried out, its reply is lost
    Refusal,      // 04 refusal; the request is not carried out
    WrongGroup,   // the full reply with another group in byte 0
    ShortReply,   // a well-formed reply of param bytes in all (default: half its payload)
    BadChecksum,  // the full reply with its checksum off by one
    SplitReply,   // the reply in chunks of param bytes (default 3), kChunkGapMs apart
    DelayedReply, // the whole reply after param ms (default 300)
    SurplusBytes, // a refusal frame right behind the reply, in the same write
    StaleBytes,   // a refusal frame kStaleDelayMs after the reply, left waiting for the next request
    Unplug,       // the cable is pulled instead of answering
    Reboot,       // no reply; the mower restarts, silent for param ms (default rebootSilenceMs)
};

// Pause between the chunks of a split reply, and between a reply and its stale bytes
// (long enough that the PC has finished collecting the reply).
inline constexpr int kChunkGapMs = 15;
inline constexpr int kStaleDelayMs = 200;
inline constexpr int kDefaultReplyDelayMs = 300;

const char *faultKindName(FaultKind kind);

} // namespace mowersim
