#pragma once

#include "testcases/suites/Test_Suite_Base.h"

// The test suite of the R (2) mowers.
class test_suite_ostrel_r : public Test_Suite_Base
{
    Q_OBJECT

public:
    static const Test_Suite_Traits kTraits;

    test_suite_ostrel_r(Ui::MainWindow *form, ALM_Commands *commands);

    QVector<E_TestObjectID> OrderTable() const override;
};
