#pragma once

#include "testcases/suites/Test_Suite_Base.h"

// The test suite of the Zarbe TKV70 (5) mowers.
class Test_Suite_Zarbe_TKV70 : public Test_Suite_Base
{
    Q_OBJECT

public:
    static const Test_Suite_Traits kTraits;

    Test_Suite_Zarbe_TKV70(Ui::MainWindow *form, ALM_Commands *commands);

    QVector<E_TestObjectID> OrderTable() const override;
};
