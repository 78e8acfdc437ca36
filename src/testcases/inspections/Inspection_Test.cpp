/*
 * Drives the visual inspections from a table with one row per test id. The constructor looks up
 * its row once and keeps a reference to it, which stays valid because the table is static.
 * StartTest lets the base class start first and then applies what the row asks for: the buttons,
 * the listed steps and the picture.
 */
#include "testcases/inspections/Inspection_Test.h"

#include "config/ResourcePictures.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"
#include "yavo_build_settings.h"

#include <QDebug>
#include <QPushButton>
#include <QTextEdit>

namespace {

const Inspection_Traits kInspections[] = {
    {TESTID_REMOVE_BLADES, "Starting: Case remove blades.", 4, false, true},
    {TESTID_VACUUM, "Starting: Vacuum test.", 6, true, false},
    {TESTID_DEAD_ON_ARRIVAL, "Starting: Dead on arrival test.", 2, false, false},
    {TESTID_CASE_INSPECTION, "Starting: Case inspection test.", 3, false, false},
    {TESTID_SWITCH_INSPECTION, "Starting: Switch inspection test.", 3, false, false},
    {TESTID_USB_INSPECTION, "Starting: USB inspection test.", 4, false, false},
    {TESTID_HEIGHT_OF_CUT, "Starting: Height of cut test.", 2, false, false},
    {TESTID_CHECK_CASTOR_WHEELS, "Starting: Castor wheel inspection test.", 4, false, false},
    {TESTID_WHEEL_INSPECTION, "Starting: Wheel inspection test.", 4, false, false},
    {TESTID_VACUUM_PELIX, "Starting: Vacuum test.", 4, true, false},
};

const char kVacuumTester[] = "://images/YAVO_for_Pelix/Pelix_Vacuum Tester.png";

} // namespace

// An id without a row falls back to the first one, blade removal with its PASS-only page, so a new
// inspection needs its own row in the table.
const Inspection_Traits &Inspection_Test::TraitsOf(E_TestObjectID id)
{
    for (const Inspection_Traits &traits : kInspections) {
        if (traits.id == id)
            return traits;
    }
    return kInspections[0];
}

Inspection_Test::Inspection_Test(Ui::MainWindow *form, I_Test_Case_Required *operatorInterface,
                                 E_TestObjectID id)
    : Test_Inspection(form, test_cases::DefaultRecord(id), operatorInterface)
    , m_traits(TraitsOf(id))
{
    // Loaded for each row with the vacuum flag, whatever the edition; StartTest decides whether it
    // is shown.
    if (m_traits.vacuumTester)
        m_vacuumTester = ResourcePictures::get(QString::fromLatin1(kVacuumTester));
}

void Inspection_Test::StartTest()
{
    qDebug() << m_traits.logLine;
    Test_Inspection::StartTest();
    if (m_traits.passOnly) {
        m_passButton->setEnabled(true);
        m_failButton->setEnabled(false);
        m_failButton->hide();
    }
    m_operator->ClearKeys();
    m_stepsPane->clear();
    // listedSteps is a count while the arguments are indices from 0, so 4 listed steps give 0 and
    // 3.
    AppendSteps(0, m_traits.listedSteps - 1);
    if (m_traits.vacuumTester && build_settings::kIsPelix)
        ShowMainPicture(m_vacuumTester);
}
