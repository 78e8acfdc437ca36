#pragma once

#include <QtGlobal>

class ALM_Commands;

// The wheel a drive-motor test turns and the texts that name it: a left and a right
// test are one algorithm over two of these.
struct Drive_Wheel
{
    bool left;
    const char *className;
    const char *startLog;    // "Starting: left drive motor test."
    const char *forwardLog;  // logged as the forward run starts; null for none
    const char *backwardLog; // logged as the reverse run starts; null for none
    const char *runLog;      // "Left drive wheel": its elapsed-time lines begin so
    const char *currentLog;  // "Left drive motor current "
    int noiseTitleId;
    int noiseTextId;

    // "left wheel" or "right wheel", as the log lines name the motor.
    const char *MotorName() const { return left ? "left wheel" : "right wheel"; }
    // The wheel request (speed 0 stops it); true when the mower answered.
    bool Drive(ALM_Commands *commands, quint16 speed, bool forward) const;
    // The stop every way out of a run sends.
    bool Stop(ALM_Commands *commands) const { return Drive(commands, 0, true); }
    // This wheel's current from a drive-motor status reply, as an unsigned value.
    quint16 Current(quint16 leftCurrent, qint16 rightCurrent) const;
};
