#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_RemoveBlades = Inspection_Of<TESTID_REMOVE_BLADES>;
