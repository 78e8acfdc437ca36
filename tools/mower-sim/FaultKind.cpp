/*
 * Maps each fault kind to a fixed text for display or logs.
 */
#include "FaultKind.h"

namespace mowersim {

const char *faultKindName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::None: return "None";
    case FaultKind::Silence: return "Silence";
    case FaultKind::Refusal: return "Refusal";
    case FaultKind::WrongGroup: return "WrongGroup";
    case FaultKind::ShortReply: return "ShortReply";
    case FaultKind::BadChecksum: return "BadChecksum";
    case FaultKind::SplitReply: return "SplitReply";
    case FaultKind::DelayedReply: return "DelayedReply";
    case FaultKind::SurplusBytes: return "SurplusBytes";
    case FaultKind::StaleBytes: return "StaleBytes";
    case FaultKind::Unplug: return "Unplug";
    case FaultKind::Reboot: return "Reboot";
    }
    // Reached only by a value outside the enumeration, for instance one cast from an integer;
    // callers still get a valid string, not a null pointer.
    return "?";
}

} // namespace mowersim
