/*
 * Keeps requests in one vector under a mutex; an append wakes the waiters, which recount the whole
 * log.
 */
#include "RequestLog.h"

#include <algorithm>

namespace mowersim {

void RequestLog::append(RequestLogEntry entry)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    m_added.notify_all();
}

std::vector<RequestLogEntry> RequestLog::entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

void RequestLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

int RequestLog::count(const Match &match) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), match));
}

bool RequestLog::waitFor(const Match &match, int n, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count is checked before the first wait, so entries already logged count. match runs with
    // the mutex held and must not call back into the log.
    return m_added.wait_for(lock, timeout, [&] {
        return std::count_if(m_entries.begin(), m_entries.end(), match) >= n;
    });
}

} // namespace mowersim
