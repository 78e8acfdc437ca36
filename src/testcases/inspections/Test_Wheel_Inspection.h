#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_Wheel_Inspection = Inspection_Of<TESTID_WHEEL_INSPECTION>;
