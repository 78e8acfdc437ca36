#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_DeadOnArrival = Inspection_Of<TESTID_DEAD_ON_ARRIVAL>;
