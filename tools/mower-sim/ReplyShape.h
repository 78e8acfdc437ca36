#pragma once

namespace mowersim {

// How large the simulated mower makes the replies that carry data.
enum class ReplyShape {
    Full,    // every byte the tool's decoders read
    Minimum, // exactly the smallest reply the tool must accept for the request
};

const char *replyShapeName(ReplyShape shape);

} // namespace mowersim
