#pragma once

#include "config/E_ALM_Type.h"

#include <QString>
#include <QtGlobal>

// The connected mower as the main window knows it. Handed by value to the test
// manager and the tab controllers on every call, so they never see it change
// under them during a tick.
struct MowerInfo
{
    E_ALM_Type type = ALM_NONE;
    QString serialNumber;
    // The command set's revision text as read at the last connection.
    QString revision;
    // Connectivity flag of the identity reply: the mower has a comms module, so
    // the final connect test and the comms-module work apply.
    bool connected = false;
    quint32 batteryVoltage = 0; // millivolts
    quint16 batteryPercent = 0;
};
