#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_Case_Inspection = Inspection_Of<TESTID_CASE_INSPECTION>;
