#pragma once

#include "testcases/suites/Test_Suite_Base.h"

// The test suite of the Zarbe TKV40 (4) mowers.
class Test_Suite_Zarbe : public Test_Suite_Base
{
    Q_OBJECT

public:
    static const Test_Suite_Traits kTraits;

    Test_Suite_Zarbe(Ui::MainWindow *form, ALM_Commands *commands);

    QVector<E_TestObjectID> OrderTable() const override;
};
