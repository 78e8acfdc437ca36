#pragma once

#include "operations/variants/Operation_Variant.h"
#include "work/E_WorkObjectID.h"
#include "work/Work_Calibrate_LDC.h"
#include "work/Work_CommsModuleExchangeOstrelS.h"
#include "work/Work_Replace_Main_Module.h"

// The per-model variants of the repair work: each picks its record from the work rule
// table (second family for types 4 and 5, first family for 1, 3, 6, 7 and 8, the empty
// default otherwise) and lets the work catalogue overlay it.
using work_calibrate_ldc_variant = Operation_Variant<Work_Calibrate_LDC, Work_Family, WORKID_CALIBRATE_LDC>;
using work_replace_main_module_variant =
    Operation_Variant<Work_Replace_Main_Module, Work_Family, WORKID_REPLACE_MAIN_MODULE>;
using work_commsmoduleexchangeostrels_variant =
    Operation_Variant<Work_CommsModuleExchangeOstrelS, Work_Family, WORKID_COMMS_MODULE_EXCHANGE>;
