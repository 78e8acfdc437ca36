#include "testcases/Drive_Wheel.h"

#include "comms/ALM_Commands.h"

bool Drive_Wheel::Drive(ALM_Commands *commands, quint16 speed, bool forward) const
{
    // The request gives back the reply size only: an answer is all there is to check.
    const int replySize = left ? commands->DriveLeftWheel(speed, forward) : commands->DriveRightWheel(speed, forward);
    return replySize > 0;
}

quint16 Drive_Wheel::Current(quint16 leftCurrent, qint16 rightCurrent) const
{
    return left ? leftCurrent : static_cast<quint16>(rightCurrent);
}
