#pragma once

#include "OperatorActions.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace mowersim {

// One step of the operator's script. It becomes due when the step before it has run:
// then it waits delayMs and, when it names a request, also until the tool has sent that
// request `requests` more times, so an operator who acts "once the tool looks" keeps in
// step with the tool however busy the machine is.
struct OperatorStep {
    int delayMs = 0;
    uint8_t group = 0;
    uint8_t command = 0;
    int requests = 0;
    OperatorAction action;
    QString description;
};

// A script of operator actions for a test: what the technician does to the mower, in
// order, with the waits between. Built in words, as typed on the simulator's standard
// input:
//
//     OperatorTimeline().whenRead(0x07, 0x07).act("key 1 down")
//                       .whenRead(0x07, 0x07, 2).act("key 1 up")
//                       .after(300).act("lift")
//
// A line that does not parse is a mistake in the test, so it throws.
class OperatorTimeline
{
public:
    // The next step waits this long after the step before it.
    OperatorTimeline &after(int ms);
    // ... and until the tool has sent group/command `count` more times.
    OperatorTimeline &whenRead(uint8_t group, uint8_t command, int count = 1);
    OperatorTimeline &act(const QString &line);
    OperatorTimeline &act(const QString &description, OperatorAction action);

    const std::vector<OperatorStep> &steps() const { return m_steps; }
    bool isEmpty() const { return m_steps.empty(); }

private:
    OperatorStep m_next;
    std::vector<OperatorStep> m_steps;
};

} // namespace mowersim
