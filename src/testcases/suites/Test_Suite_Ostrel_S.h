#pragma once

#include "testcases/suites/Test_Suite_Base.h"

// The test suite of the S (1) and XK30 (6) mowers.
class Test_Suite_Ostrel_S : public Test_Suite_Base
{
    Q_OBJECT

public:
    static const Test_Suite_Traits kTraits;

    Test_Suite_Ostrel_S(Ui::MainWindow *form, ALM_Commands *commands);

    QVector<E_TestObjectID> OrderTable() const override;
};
