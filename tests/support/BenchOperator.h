#pragma once

#include "mower-sim/OperatorTimeline.h"

#include <QList>
#include <QStringList>

#include <cstdint>

// What a technician at the bench does for the operator-driven sensor tests, as steps
// of a simulated mower's operator timeline. Each action waits until the tool has read
// the sensor once more, so the tool sees every position in turn however busy the
// machine is: the first action follows the tool's first look at the sensor.
namespace bench_operator {

// Adds one step per line: each waits for one more read request 07/command.
mowersim::OperatorTimeline &onEachRead(mowersim::OperatorTimeline &timeline, uint8_t command,
                                       const QStringList &lines);

// The keys pressed and let go one by one, in the order given.
QStringList keyPresses(const QList<int> &keys);
// The stop button pressed and let go, this many times.
QStringList stopButtonCycles(int times);
// The front lifted and put down again.
QStringList liftAndPutDown();
// Lifted on the left, front, right and rear in turn, set level after each.
QStringList tiltFourSides();
// The shell bumped and let go at the front, rear, left and right.
QStringList bumpFourSides();

// The read requests (group 07) that the sensor tests poll.
inline constexpr uint8_t kTactile = 0x01;
inline constexpr uint8_t kLift = 0x02;
inline constexpr uint8_t kKeypad = 0x07;
inline constexpr uint8_t kYawR = 0x0A;
inline constexpr uint8_t kStopButton = 0x0C;
inline constexpr uint8_t kTilt = 0x11;
inline constexpr uint8_t kImu = 0x14;
inline constexpr uint8_t kLiftDetection = 0x18;

} // namespace bench_operator
