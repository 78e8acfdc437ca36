/*
 * Reduces a window's readings to averages and judges these against a parameter array. The pass
 * checks see the averages alone, so the zeros of an empty window are judged like measured values.
 */
#include "testcases/Battery_Window.h"

#include <QDebug>

Battery_Window::Averages Battery_Window::Average() const
{
    Averages a;
    if (m_count == 0)
        return a;
    qint64 voltage = 0;
    // Ten signed 16-bit currents sum to at most 327,680 in size, so an int is enough.
    int charge = 0;
    int discharge = 0;
    for (int i = 0; i < m_count; ++i) {
        voltage += static_cast<qint64>(m_samples[i].voltage);
        charge += m_samples[i].chargeCurrent;
        discharge += m_samples[i].dischargeCurrent;
    }
    // Integer division truncates toward zero, as the limits expect.
    a.voltage = static_cast<int>(voltage / m_count);
    a.charge = charge / m_count;
    a.discharge = discharge / m_count;
    return a;
}

void Battery_Window::LogAverages(const Averages &a)
{
    qDebug().noquote().nospace() << "Battery voltage = " << a.voltage << " mV"
                                 << "Charging current = " << a.charge << " mA"
                                 << "Discharging current = " << a.discharge << " mA";
}

bool Battery_Window::ChargePasses(const qint32 *p, const Averages &a)
{
    // With p1 = 100, p2 = 200, p3 = 10 and p4 = 20, 150 mV at 15 mA passes, 150 mV at 25 mA fails,
    // and 200 mV passes whatever the current.
    return a.voltage >= p[2] || (p[3] <= a.charge && a.charge <= p[4] && a.voltage >= p[1]);
}

bool Battery_Window::DischargePasses(const qint32 *p, const Averages &a)
{
    return p[7] <= a.discharge && a.discharge <= p[8] && p[5] <= a.voltage && a.voltage <= p[6];
}
