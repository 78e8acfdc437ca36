#pragma once

#include "config/model_groups.h"

#include <QVector>

#include <array>
#include <initializer_list>
#include <utility>

// Which built-in record serves each mower type, for one operation's variant: the data
// behind every setting, update and repair-work variant class. A type the rule gives no
// record takes the family's empty default, without the catalogue's overlay.
template <typename Record>
struct Operation_Variant_Rule {
    static constexpr int kTypes = 9; // E_ALM_Type 0 to 8

    int objectId = -1;     // registry id of the operation
    int catalogueId = -1;  // the catalogue entry laid over the chosen record
    std::array<const Record *, kTypes> byType{};

    const Record *RecordFor(int type) const
    {
        return type >= 0 && type < kTypes ? byType[static_cast<size_t>(type)] : nullptr;
    }
};

// A rule from the model groups each record serves:
//     makeVariantRule<OperationRecord>(SETTINGID_MODE, SETTINGID_MODE,
//                                      {{{G::SecondFamily}, &modeZarbe}, {{G::FirstFamily}, &modeOstrel}})
template <typename Record>
Operation_Variant_Rule<Record> makeVariantRule(
    int objectId, int catalogueId,
    std::initializer_list<std::pair<std::initializer_list<E_Model_Group>, const Record *>> serving)
{
    Operation_Variant_Rule<Record> rule;
    rule.objectId = objectId;
    rule.catalogueId = catalogueId;
    for (const auto &entry : serving) {
        for (int type = 0; type < Operation_Variant_Rule<Record>::kTypes; ++type) {
            for (E_Model_Group group : entry.first) {
                if (inModelGroup(group, type))
                    rule.byType[static_cast<size_t>(type)] = entry.second;
            }
        }
    }
    return rule;
}

// The rule of one registry id in a family's table; null when the table has none.
template <typename Record>
const Operation_Variant_Rule<Record> *findVariantRule(const QVector<Operation_Variant_Rule<Record>> &rules, int objectId)
{
    for (const auto &rule : rules) {
        if (rule.objectId == objectId)
            return &rule;
    }
    return nullptr;
}
