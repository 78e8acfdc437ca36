#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_Vacuum_Pelix = Inspection_Of<TESTID_VACUUM_PELIX>;
