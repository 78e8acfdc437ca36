#pragma once

#include "operations/variants/Operation_Variant.h"
#include "update/E_UpdateObjectID.h"
#include "update/Update_ALM.h"
#include "update/Update_ALM_OstrelR.h"

// The update operations' per-model variants: which record serves which type is the
// update family's rule table.
using update_alm_variant = Operation_Variant<Update_ALM, Update_Family, UPDATEID_ALM>;
using update_alm_ostrelr_variant = Operation_Variant<Update_ALM_OstrelR, Update_Family, UPDATEID_ALM_OSTRELR>;
