#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_Switch_Inspection = Inspection_Of<TESTID_SWITCH_INSPECTION>;
