#pragma once

#include "RequestLogEntry.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace mowersim {

// What the simulated mower received, oldest first. Thread-safe: the simulator thread
// appends, tests read and wait from their own threads.
class RequestLog
{
public:
    using Match = std::function<bool(const RequestLogEntry &)>;

    void append(RequestLogEntry entry);
    std::vector<RequestLogEntry> entries() const;
    void clear();
    int count(const Match &match) const;
    // Waits until count(match) reaches n.
    bool waitFor(const Match &match, int n, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_added;
    std::vector<RequestLogEntry> m_entries;
};

} // namespace mowersim
