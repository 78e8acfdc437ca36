#pragma once

#include <QtGlobal>

// Keeps the mower link to one request at a time for the whole process. The battery
// poll of the connection thread and a test on the GUI thread may ask at the same
// moment; the second one waits for its turn instead of mixing its frame into the
// other's reply. Waiting callers are served in the order they asked, so no caller
// starves while another sends request after request.
//
// A thread that already holds the link is refused at once: that only happens when a
// slot runs inside the holder's own wait (the waits process the caller's events), and
// waiting there would wait for itself.
class LinkLock
{
public:
    // Waits at most timeoutMs for the link, processing the caller's events in slices.
    explicit LinkLock(int timeoutMs);
    ~LinkLock();

    LinkLock(const LinkLock &) = delete;
    LinkLock &operator=(const LinkLock &) = delete;

    bool Acquired() const { return m_acquired; }
    explicit operator bool() const { return m_acquired; }

    static bool IsBusy();
    // Callers waiting for their turn.
    static int WaitingCount();

private:
    bool m_acquired = false;
};
