#pragma once

#include "mower-sim/MowerState.h"
#include "mower-sim/OperatorTimeline.h"
#include "mower-sim/StepScript.h"
#include "testcases/E_TestObjectID.h"

#include <QMap>

#include <cstdint>
#include <functional>

// What the technician does for each test of a suite run through the real window:
// keys struck at the tool and hands on the simulated mower. A run looks each test up
// by its id; a test class without a row stops the run with a message naming it, so
// a new test class joins the end-to-end runs by a row here (SuiteDrives.cpp).
namespace suite_drives {

// A key at the tool: SPACE struck (pressed and let go), held, let go; P; F.
enum class Key { Space, SpaceDown, SpaceUp, Pass, Fail };

// One key of a test's script: its wait (as the operator's steps wait, so the keys keep
// in step with the tool however busy the machine is), then the key.
struct KeyStep : mowersim::StepWait {
    Key key = Key::Space;
};

// Built like an OperatorTimeline: KeyScript().press(Key::SpaceDown).whenRead(0x09, 0x0B).press(Key::SpaceUp)
class KeyScript : public mowersim::StepScript<KeyStep, KeyScript>
{
public:
    KeyScript &press(Key key);
    // The same key n times, each after the tool has answered the one before with the request.
    KeyScript &pressEach(Key key, int times, uint8_t group, uint8_t command);
};

struct TestDrive {
    // Set on the mower as the test starts (a fault to fail it on purpose); may be empty.
    std::function<void(mowersim::MowerState &)> mower;
    // The technician's hands on the mower while the test runs; may be empty.
    mowersim::OperatorTimeline hands;
    KeyScript keys;
    // The verdict of the test's report line; nullptr for a test that writes none.
    const char *verdict = "PASS";
};

// How the technician passes each test, and one way each test with a verdict fails.
const QMap<E_TestObjectID, TestDrive> &passing();
const QMap<E_TestObjectID, TestDrive> &failing();

} // namespace suite_drives
