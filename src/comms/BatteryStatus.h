#pragma once

#include <QtGlobal>

// Battery values of the mower's 07 04 reply.
struct BatteryStatus {
    quint32 voltage = 0;         // mV
    qint16 chargeCurrent = 0;    // mA, read as signed like the discharge current
    qint16 dischargeCurrent = 0; // mA, negative while discharging
    int temperature = 0;         // degrees Celsius; GetBatteryTemperature refreshes it
    quint16 chargePercent = 0;
    int lastValue = 0;
};
