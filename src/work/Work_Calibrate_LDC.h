#pragma once

#include "config/ResourcePicture.h"
#include "work/SpaceAfterPressDebounce.h"
#include "work/Work_Base.h"

#include <QElapsedTimer>
#include <QPixmap>

class QLabel;
class QLineEdit;

// Calibration of the lift-detection sensors. With the mower flat, SPACE starts a
// sampling window in which the left and right readings are shown; at its end the
// mower stores calibration point 1. With the front lifted, SPACE starts the second
// window and point 2. The mower measures and keeps the points itself; the tool
// commands the moments and writes both readings into the service report.
class Work_Calibrate_LDC : public Work_Base
{
    Q_OBJECT

public:
    static constexpr int kSamplingWindowMs = 2000;

    Work_Calibrate_LDC(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                       I_Test_Case_Required *operatorInterface);
    ~Work_Calibrate_LDC() override;

    void BuildPage(ServiceReport *report) override;
    void Step() override;

private:
    enum State { WaitStart, FlatSampling, WaitLifted, LiftedSampling, Ended, WaitRestart };

    // One reading of the sensors into `values` (all 0 when it failed); false after a
    // failed read, which has been shown to the technician.
    bool readValues(quint8 (&values)[8]);
    void writeLdcLine(const char *phase, quint8 left, quint8 right);

    int m_state = WaitStart;
    QLabel *m_leftCaption = nullptr;
    QLabel *m_rightCaption = nullptr;
    QLineEdit *m_leftField = nullptr;
    QLineEdit *m_rightField = nullptr;
    quint8 m_flat[2] = {0, 0};
    quint8 m_lift[2] = {0, 0};
    ResourcePicture m_liftedPicture;
    ResourcePicture m_downPicture;
    int m_samplingWindowMs = kSamplingWindowMs;
    QElapsedTimer m_samplingClock;

    static SpaceAfterPressDebounce s_space;
};
