#pragma once

#include "config/E_ALM_Type.h"
#include "config/model_groups.h"
#include "testcases/E_TestObjectID.h"

// How each test's variant picks its record: which model groups have a record, and
// which catalogue entry overlays it.
enum class E_Variant_Rule {
    // One record for the first family (1, 3, 6, 7, 8), one for the second (4, 5).
    TwoFamilies,
    // One record each for S (1, 6), M (3, 7, 8), TKV40 (4) and TKV70 (5).
    FourRecords,
    // One record for the R model (2).
    R,
    // One record for the R model, never overlaid by the catalogue.
    RWithoutCatalogue,
};

inline constexpr int kNoCatalogue = -1;

struct Test_Variant_Rule
{
    E_TestObjectID id;
    // The id whose records the variant chooses from.
    E_TestObjectID recordId;
    E_Variant_Rule rule;
    // kNoCatalogue: no catalogue overlay.
    int catalogueId;
};

namespace test_variant_rules {

// The rule of every test id in the registry's creation order; null for an id that
// has none (24 to 27, or outside the table).
const Test_Variant_Rule *RuleOf(int id);
// The ids in creation order.
const Test_Variant_Rule *begin();
const Test_Variant_Rule *end();
// The model group whose record serves a type under a rule; None when no record does.
E_Model_Group GroupOf(E_Variant_Rule rule, E_ALM_Type type);

} // namespace test_variant_rules
