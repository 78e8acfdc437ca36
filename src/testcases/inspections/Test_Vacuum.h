#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_Vacuum = Inspection_Of<TESTID_VACUUM>;
