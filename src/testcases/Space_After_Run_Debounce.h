#pragma once

class I_Test_Case_Required;

// The SPACE debounce of the motor tests, one per test class, counted from a run's
// start or end (the repair works count theirs from an accepted press instead). After a
// run starts or ends the counter stands at 3 and goes down by one at the end of each
// tick; while it is above 0 a press that would start a run is taken and ignored. The
// release of an ignored press belongs to that press: it is dropped, so it cannot end
// the run the next press starts. A release during a run always ends it, whatever the
// counter.
class Space_After_Run_Debounce
{
public:
    static constexpr int kTicks = 3;

    // Forgets a release waiting to be dropped (a test starts with the keys cleared).
    void Reset() { m_dropRelease = false; }
    // In a step that waits for a run: true when SPACE was pressed and a run may start.
    bool TakeStartPress(I_Test_Case_Required *op);
    void Arm() { m_counter = kTicks; }
    // The end of a tick.
    void Tick()
    {
        if (m_counter > 0)
            --m_counter;
    }
    int Counter() const { return m_counter; }

private:
    int m_counter = 0;
    bool m_dropRelease = false;
};
