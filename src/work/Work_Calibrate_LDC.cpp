/*
 * Guides the technician through an LDC calibration at two points, first flat and then lifted.
 * Step() waits for SPACE, samples for a set time while showing the live readings, stores the point
 * on the mower and reports it, then does the same for the second. Both a finished run and a lost
 * link end in Ended, from which further presses lead back to the start.
 */
#include "work/Work_Calibrate_LDC.h"

#include "comms/ALM_Commands.h"
#include "config/ResourcePictures.h"
#include "main/I_Test_Case_Required.h"
#include "operations/variants/WorkRecords.h"
#include "server/ServiceReport.h"
#include "work/E_WorkObjectID.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTextEdit>

SpaceAfterPressDebounce Work_Calibrate_LDC::s_space;

namespace {
constexpr quint8 kPointFlat = 1;
constexpr quint8 kPointLifted = 2;
}  // namespace

Work_Calibrate_LDC::Work_Calibrate_LDC(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                                       I_Test_Case_Required *operatorInterface)
    : Work_Base(form, commands, backEnd, workConstructorRecord(WORKID_CALIBRATE_LDC), operatorInterface),
      m_liftedPicture(QStringLiteral("://test_images/images/liftup_test.png")),
      m_downPicture(QStringLiteral("://images/Kavro_OstrelS_Down.png"))
{
    // The widgets get the page as parent, so they are deleted with it; BuildPage() places them in
    // the grid.
    addPageWidgets([this](QWidget *page) {
        m_leftCaption = new QLabel(getString(STRINGID_WC_LDC_LEFT), page);
        m_rightCaption = new QLabel(getString(STRINGID_WC_LDC_RIGHT), page);
        for (QLabel *caption : {m_leftCaption, m_rightCaption})
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_leftField = new QLineEdit(page);
        m_leftField->setObjectName(QStringLiteral("lineEditLdcLeft"));
        m_rightField = new QLineEdit(page);
        m_rightField->setObjectName(QStringLiteral("lineEditLdcRight"));
        for (QLineEdit *field : {m_leftField, m_rightField})
            field->setReadOnly(true);
    });
}

Work_Calibrate_LDC::~Work_Calibrate_LDC() = default;

void Work_Calibrate_LDC::BuildPage(ServiceReport *report)
{
    Work_Base::BuildPage(report);
    s_space.reset();
    m_state = WaitStart;
    m_leftCaption->setText(getString(STRINGID_WC_LDC_LEFT));
    m_rightCaption->setText(getString(STRINGID_WC_LDC_RIGHT));
    m_grid->addWidget(m_leftCaption, 6, 4);
    m_grid->addWidget(m_leftField, 6, 5);
    m_grid->addWidget(m_rightCaption, 6, 6);
    m_grid->addWidget(m_rightField, 6, 7);
    m_flat[0] = m_flat[1] = 0;
    m_lift[0] = m_lift[1] = 0;
    m_stepsPane->clear();
    for (int i : {0, 1, 2})
        appendStep(i);
    // The record's pictures replace the ones named in the constructor.
    m_liftedPicture = ResourcePictures::get(m_stepPictures.value(0));
    m_downPicture = ResourcePictures::get(m_stepPictures.value(1));
}

// Index 0 is the left reading and index 1 the right. The array is zeroed before the request, and a
// failure, including missing commands, shows the disconnected box and returns false.
bool Work_Calibrate_LDC::readValues(quint8 (&values)[8])
{
    for (quint8 &v : values)
        v = 0;
    if (m_commands && m_commands->GetLdcValues(values)) {
        // In the order of the reply, which carries the right reading first.
        QStringList bytes{QString::number(values[1]), QString::number(values[0])};
        // Readings of 12 left and 15 right are logged as "15 12", followed by the other six bytes
        // unchanged.
        for (int i = 2; i < 8; ++i)
            bytes << QString::number(values[i]);
        qDebug().noquote() << QStringLiteral("LDC = ") + bytes.join(QLatin1Char(' '));
        m_leftField->setText(QString::number(values[0]));
        m_rightField->setText(QString::number(values[1]));
        return true;
    }
    qDebug() << "(Work_Calibrate_LDC) failed to read LDCs";
    showWarningBox(getString(STRINGID_MOWER_DISCONNECTED_TITLE), getString(STRINGID_MOWER_DISCONNECTED_CONTENT));
    return false;
}

void Work_Calibrate_LDC::writeLdcLine(const char *phase, quint8 left, quint8 right)
{
    if (!m_report)
        return;
    // The first arg() fills both places marked %1. Phase "Flat" with 10 and 20 gives
    // Calibration_Flat_Left="10" and Calibration_Flat_Right="20".
    m_report->WriteLine(QStringLiteral("<LDC Calibration_%1_Left=\"%2\" Calibration_%1_Right=\"%3\" />")
                            .arg(QLatin1String(phase))
                            .arg(left)
                            .arg(right));
}

void Work_Calibrate_LDC::Step()
{
    if (!readyToStep())
        return;
    switch (m_state) {
    case WaitStart:
        if (s_space.accept(m_operator)) {
            // The window stays busy from this press until Ended clears it, through both points.
            m_operator->SetBusy();
            WriteReportLine();
            m_state = FlatSampling;
            m_samplingClock.start();
        }
        break;
    case FlatSampling:
    case LiftedSampling: {
        // Kept in a local because both phases share this code and m_state changes further down.
        const bool flat = m_state == FlatSampling;
        quint8 values[8];
        if (!readValues(values)) {
            // The link is gone: no point is stored and no reading is reported for a
            // phase whose readings were never seen; the technician starts again.
            m_state = Ended;
            break;
        }
        // Readings are taken and shown on each tick of the window, but only the one from the tick
        // that finds the time over is reported and kept.
        if (m_samplingClock.elapsed() < m_samplingWindowMs)
            break;
        if (flat) {
            // m_commands needs no check here: readValues() returns true only when it is set.
            m_commands->StoreLdcCalibration(kPointFlat);
            writeLdcLine("Flat", values[0], values[1]);
            m_flat[0] = values[0];
            m_flat[1] = values[1];
            SetMainPicture(m_liftedPicture);
            appendStep(3);
            appendStep(4);
            m_state = WaitLifted;
        } else {
            // Sampling ended without a press, so the count is started by hand. With 3 set and one
            // taken off at the end of this tick, presses in the next two ticks cannot move Ended
            // on.
            s_space.hold();
            m_lift[0] = values[0];
            m_lift[1] = values[1];
            m_commands->StoreLdcCalibration(kPointLifted);
            writeLdcLine("Lift", m_lift[0], m_lift[1]);
            appendStep(5);
            appendStep(6);
            SetMainPicture(m_downPicture);
            m_state = Ended;
        }
        break;
    }
    case WaitLifted:
        if (s_space.accept(m_operator)) {
            m_state = LiftedSampling;
            // The clock still runs from the flat phase; without the restart the lifted window
            // would be over at once.
            m_samplingClock.restart();
        }
        break;
    case Ended:
        // Repeated on each tick spent here, and reached after a lost link as well, so a broken run
        // also frees the window.
        m_operator->ClearBusy();
        if (s_space.accept(m_operator)) {
            // This press only shows the closing steps. A second one returns to WaitStart, and a
            // third starts sampling.
            m_state = WaitRestart;
            appendStep(7);
            appendStep(8);
        }
        break;
    case WaitRestart:
        if (s_space.accept(m_operator)) {
            m_state = WaitStart;
            m_stepsPane->clear();
            for (int i : {0, 1, 2})
                appendStep(i);
        }
        break;
    default:
        break;
    }
    // The states leave the switch with break and not return, so that the debounce count goes down
    // on each tick that got past readyToStep().
    s_space.endTick();
}
