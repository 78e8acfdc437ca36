#pragma once

#include "comms/BatteryStatus.h"

#include <QtGlobal>

// One measuring window of the battery tests: the readings taken while charging was
// switched one way, their averages and the limits they are judged by. The averages
// are signed integer means truncated toward zero, the currents read as signed 16-bit
// values, so ten discharge readings summing to -105 mA give -10 mA.
class Battery_Window
{
public:
    static constexpr int kCapacity = 10;

    struct Averages
    {
        int voltage = 0;   // mV
        int charge = 0;    // mA
        int discharge = 0; // mA
    };

    void Clear() { m_count = 0; }
    int Count() const { return m_count; }
    bool IsFull() const { return m_count >= kCapacity; }
    // Where the next reading goes (GetBatteryStatus writes it only on success); null
    // when the window is full.
    BatteryStatus *NextSample() { return IsFull() ? nullptr : &m_samples[m_count]; }
    // Counts the reading NextSample handed out.
    void Keep() { if (!IsFull()) ++m_count; }
    const BatteryStatus &Last() const { return m_samples[m_count > 0 ? m_count - 1 : 0]; }

    // The means of the readings kept; all 0 for an empty window.
    Averages Average() const;
    // Logs the three means in one line, as both battery tests do.
    static void LogAverages(const Averages &a);

    // Charge window: a full battery (at or above p2) passes at once; otherwise the
    // charge current must lie in p3..p4 and the voltage reach p1.
    static bool ChargePasses(const qint32 *params, const Averages &a);
    // Discharge window: discharge current in p7..p8 and voltage in p5..p6.
    static bool DischargePasses(const qint32 *params, const Averages &a);

private:
    BatteryStatus m_samples[kCapacity];
    int m_count = 0;
};
