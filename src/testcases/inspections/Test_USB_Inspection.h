#pragma once

#include "testcases/inspections/Inspection_Test.h"

using Test_USB_Inspection = Inspection_Of<TESTID_USB_INSPECTION>;
