#pragma once

#include "main/I_Test_Case_Required.h"

// The SPACE rule of the repair-work operations, counted from the last accepted press
// (the motor tests count theirs from a run's start or end instead): a press counts
// only when none was accepted in the two ticks before it, so a double press or a key
// that bounces moves an operation on once. A press that comes too early is taken and
// dropped, not kept for later. Each operation class keeps one for all its objects
// (there is one of each).
class SpaceAfterPressDebounce
{
public:
    static constexpr int kTicks = 3;

    // Takes a pending press; true when it counts (and the count starts again).
    bool accept(I_Test_Case_Required *operatorInterface)
    {
        if (!operatorInterface || !operatorInterface->TakeSpacePressed())
            return false;
        if (m_count > 0)
            return false;
        m_count = kTicks;
        return true;
    }
    // Starts the count without a press: presses of the next two ticks are dropped.
    void hold() { m_count = kTicks; }
    // The count runs only while its operation is ticked; a page built anew starts
    // without one, so the first press after opening the repair work is never lost.
    void reset() { m_count = 0; }
    // At the end of every tick.
    void endTick()
    {
        if (m_count > 0)
            --m_count;
    }

private:
    int m_count = 0;
};
