#pragma once

#include "config/ResourcePicture.h"
#include "testcases/E_TestObjectID.h"
#include "testcases/Test_Inspection.h"

#include <QPixmap>

// What tells the visual inspections apart: the log line, how many step texts they
// list, whether they show the vacuum tester in the customer edition, and the
// blade removal's PASS-only page.
struct Inspection_Traits
{
    E_TestObjectID id;
    const char *logLine;
    int listedSteps;
    bool vacuumTester;
    bool passOnly;
};

// The one implementation of the visual inspections; each inspection class is this
// class for its id. The operator follows the listed steps, looks at the mower and
// decides with PASS/FAIL or the P and F keys; no mower request is sent.
class Inspection_Test : public Test_Inspection
{
public:
    static const Inspection_Traits &TraitsOf(E_TestObjectID id);

    void StartTest() override;

    const Inspection_Traits &Traits() const { return m_traits; }

protected:
    Inspection_Test(Ui::MainWindow *form, I_Test_Case_Required *operatorInterface, E_TestObjectID id);

private:
    const Inspection_Traits &m_traits;
    ResourcePicture m_vacuumTester;
};

template <E_TestObjectID Id>
class Inspection_Of : public Inspection_Test
{
public:
    Inspection_Of(Ui::MainWindow *form, I_Test_Case_Required *operatorInterface)
        : Inspection_Test(form, operatorInterface, Id)
    {
    }
};
