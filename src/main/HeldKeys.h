#pragma once

#include <QSet>

// A key held down, as X11 gives it: after the first press, a release and a press for
// every repeat. Qt marks such a pair auto-repeated only when the press is already
// queued as the release is read, which a busy machine often misses. So a release stays
// open until the window's next tick begins: a press of the same key before then is
// the key still held, and both are dropped. A release still open when the tick begins
// is real.
class HeldKeys
{
public:
    // A release of `key` that Qt did not mark as a repeat.
    void released(int key) { m_open.insert(key); }
    // A press of `key`: true when it only continues the hold, which voids the release.
    bool pressContinuesHold(int key) { return m_open.remove(key); }
    // True when `key` has an open release, which is real from now on.
    bool settle(int key) { return m_open.remove(key); }
    // Forgets every open release: a new tick, or the keys cleared.
    void clear() { m_open.clear(); }

private:
    QSet<int> m_open;
};
