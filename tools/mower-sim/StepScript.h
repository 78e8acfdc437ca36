#pragma once

#include "StepWait.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace mowersim {

// The builder of a script of steps that each wait (StepWait) and then do one thing:
// after() and whenRead() set the wait of the next step, and the script's own verb fills
// in what the step does and adds it with add(). Step derives from StepWait; Script is
// the builder itself, so the calls chain:
//
//     Script().whenRead(0x07, 0x07).verb(...).after(300).verb(...)
template <class Step, class Script>
class StepScript
{
public:
    // The next step waits this long after the step before it.
    Script &after(int ms)
    {
        m_next.delayMs += ms;
        return self();
    }
    // ... and until the tool has sent group/command `count` more times.
    Script &whenRead(uint8_t group, uint8_t command, int count = 1)
    {
        m_next.group = group;
        m_next.command = command;
        m_next.requests = count;
        return self();
    }

    const std::vector<Step> &steps() const { return m_steps; }
    bool isEmpty() const { return m_steps.empty(); }

protected:
    // The step being built: its wait is set, the script's verb sets the rest.
    Step &next() { return m_next; }
    Script &add()
    {
        m_steps.push_back(std::move(m_next));
        m_next = Step();
        return self();
    }

private:
    Script &self() { return static_cast<Script &>(*this); }

    Step m_next;
    std::vector<Step> m_steps;
};

} // namespace mowersim
