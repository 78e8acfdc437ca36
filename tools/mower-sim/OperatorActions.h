#pragma once

#include "MowerState.h"

#include <QString>

#include <functional>
#include <optional>

namespace mowersim {

// What the technician's hands can do to the mower. MowerSim hands an implementation to
// each action on its own thread, with its lock held, so an action never calls MowerSim's
// public operations: it changes the state or asks for one of these.
class OperatorHands
{
public:
    virtual ~OperatorHands() = default;
    virtual MowerState &state() = 0;
    virtual int type() const = 0;
    virtual void unplug() = 0;
    virtual bool replug() = 0;
    virtual bool plugged() const = 0;
    virtual void reboot() = 0;
    virtual void pressButtons() = 0;
    // A second part of the same gesture, this much later (a key let go again).
    virtual void later(int ms, std::function<void(OperatorHands &)> action) = 0;
};

using OperatorAction = std::function<void(OperatorHands &)>;

// One action from a line of text, as typed on the simulator's standard input or written
// into a test's timeline ("key 3", "lift", "tilt left", "turn 180", "bump front", "stop
// press", "dock", ...). On success *done says what the mower will do, in words; on failure
// *error says why and nothing is returned.
std::optional<OperatorAction> parseOperatorAction(const QString &line, QString *done, QString *error);

// The actions one a line, with their arguments, for "help".
QString operatorActionHelp();

// How long a key or the shell stays pressed when the action names no "down" or "up".
inline constexpr int kMomentaryPressMs = 500;

// Headings are kept in radians in (-pi, pi], as the mower reports them.
float wrapHeading(double radians);

} // namespace mowersim
