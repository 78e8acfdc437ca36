#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_Check_Castor_Wheels = Inspection_Of<TESTID_CHECK_CASTOR_WHEELS>;
