#pragma once

#include <QByteArray>

#include <chrono>

namespace mowersim {

// Bytes as one write to the terminal put them out, with the time of the write: tests of
// how a reply is spread over time look here rather than at how the reads on the other
// end happened to gather the bytes.
struct WrittenChunk {
    std::chrono::steady_clock::time_point time;
    QByteArray bytes;
};

} // namespace mowersim
