#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_Height_Of_Cut = Inspection_Of<TESTID_HEIGHT_OF_CUT>;
