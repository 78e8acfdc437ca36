#pragma once

#include "OperatorActions.h"
#include "StepScript.h"

#include <QString>

namespace mowersim {

// One step of the operator's script: its wait, then what the technician does.
struct OperatorStep : StepWait {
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
class OperatorTimeline : public StepScript<OperatorStep, OperatorTimeline>
{
public:
    OperatorTimeline &act(const QString &line);
    OperatorTimeline &act(const QString &description, OperatorAction action);
};

} // namespace mowersim
