#pragma once

#include "testcases/suites/Test_Suite_Base.h"

// The test suite of the M (3), SK50 (7) and MK70 (8) mowers.
class Test_Suite_Ostrel_M : public Test_Suite_Base
{
    Q_OBJECT

public:
    static const Test_Suite_Traits kTraits;

    Test_Suite_Ostrel_M(Ui::MainWindow *form, ALM_Commands *commands);

    QVector<E_TestObjectID> OrderTable() const override;
};
